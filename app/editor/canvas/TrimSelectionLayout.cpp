#include "app/editor/canvas/TrimSelectionLayout.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "app/editor/canvas/TrimKeyStep.h"
#include "app/editor/session/EditorSessionModel.h"

namespace zividadaz::app {
namespace {

double keyTarget(int key, int modifiers, double current, TrimKeyStep::Travel travel, double frameInterval) {
  const std::optional<double> seconds =
      TrimKeyStep::target(key, Qt::KeyboardModifiers::fromInt(modifiers), current, travel, frameInterval);
  return seconds.value_or(std::numeric_limits<double>::quiet_NaN());
}

}  // namespace

double TrimSelectionLayout::selectionWidth() const {
  const TrimSelectionGeometry bar = geometry();
  return bar.selectionWidth(bar.x(trimStart_), bar.x(trimEnd_));
}

double TrimSelectionLayout::gridSpacing() const { return std::max(geometry().width() * 0.125, 42.0); }

QString TrimSelectionLayout::accessibleValue() const {
  return QString::fromStdString(TrimSelectionGeometry::accessibilityValue(trimStart_, trimEnd_));
}

double TrimSelectionLayout::startKeyTarget(int key, int modifiers) const {
  return keyTarget(key, modifiers, trimStart_,
                   TrimKeyStep::startTravel(trimEnd_, duration_, EditorSessionModel::kMinimumTrimDuration),
                   frameInterval_);
}

double TrimSelectionLayout::endKeyTarget(int key, int modifiers) const {
  return keyTarget(key, modifiers, trimEnd_,
                   TrimKeyStep::endTravel(trimStart_, duration_, EditorSessionModel::kMinimumTrimDuration),
                   frameInterval_);
}

double TrimSelectionLayout::playheadKeyTarget(int key, int modifiers) const {
  return keyTarget(key, modifiers, playhead_, TrimKeyStep::playheadTravel(duration_), frameInterval_);
}

}  // namespace zividadaz::app
