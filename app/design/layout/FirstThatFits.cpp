#include "app/design/layout/FirstThatFits.h"

namespace zividadaz::app {
namespace {

// Text widths are fractional and come from different measurements (a label's implicit width, a
// width handed down from a parent): a layout that fits to within a hair fits.
constexpr qreal kTolerance = 0.01;

}  // namespace

int FirstThatFits::choose(const QList<qreal>& idealWidths, qreal availableWidth) {
  for (qsizetype index = 0; index < idealWidths.size(); ++index) {
    if (idealWidths[index] <= availableWidth + kTolerance) return static_cast<int>(index);
  }
  return static_cast<int>(idealWidths.size()) - 1;
}

void FirstThatFits::setIdealWidths(const QList<qreal>& widths) {
  if (widths == idealWidths_) return;
  idealWidths_ = widths;
  emit idealWidthsChanged();
  update();
}

void FirstThatFits::setAvailableWidth(qreal width) {
  if (width == availableWidth_) return;
  availableWidth_ = width;
  emit availableWidthChanged();
  update();
}

void FirstThatFits::update() {
  const int chosen = choose(idealWidths_, availableWidth_);
  if (chosen == chosenIndex_) return;
  chosenIndex_ = chosen;
  emit chosenIndexChanged();
}

}  // namespace zividadaz::app
