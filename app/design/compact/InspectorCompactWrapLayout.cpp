#include "app/design/compact/InspectorCompactWrapLayout.h"

#include <cmath>
#include <optional>

namespace zividadaz::app {
namespace {

double finiteOrZero(double value) {
  return std::isfinite(value) ? value : 0;
}

}  // namespace

InspectorCompactWrapLayout::InspectorCompactWrapLayout(QQuickItem* parent) : QQuickItem(parent) {}

void InspectorCompactWrapLayout::setItemSpacing(double spacing) {
  spacing = finiteOrZero(spacing);
  if (spacing == itemSpacing_) return;
  itemSpacing_ = spacing;
  polish();
  emit itemSpacingChanged();
}

void InspectorCompactWrapLayout::setRowSpacing(double spacing) {
  spacing = finiteOrZero(spacing);
  if (spacing == rowSpacing_) return;
  rowSpacing_ = spacing;
  polish();
  emit rowSpacingChanged();
}

void InspectorCompactWrapLayout::itemChange(ItemChange change, const ItemChangeData& data) {
  if (change == ItemChildAddedChange) {
    watch(data.item);
    polish();
  } else if (change == ItemChildRemovedChange) {
    unwatch(data.item);
    polish();
  }
  QQuickItem::itemChange(change, data);
}

void InspectorCompactWrapLayout::watch(QQuickItem* child) {
  connect(child, &QQuickItem::implicitWidthChanged, this, &QQuickItem::polish);
  connect(child, &QQuickItem::implicitHeightChanged, this, &QQuickItem::polish);
  connect(child, &QQuickItem::visibleChanged, this, &QQuickItem::polish);
}

void InspectorCompactWrapLayout::unwatch(QQuickItem* child) {
  disconnect(child, nullptr, this, nullptr);
}

void InspectorCompactWrapLayout::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
  QQuickItem::geometryChange(newGeometry, oldGeometry);
  if (newGeometry.width() != oldGeometry.width()) polish();
}

void InspectorCompactWrapLayout::componentComplete() {
  QQuickItem::componentComplete();
  // Arrange at once, as Qt's positioners do, so whatever sizes itself on this layout sees its
  // real size from the start; later changes wait for the next polish.
  updatePolish();
}

void InspectorCompactWrapLayout::collectArrangedChildren() {
  children_.clear();
  for (QQuickItem* child : childItems()) {
    // A Repeater is an item of no extent that only makes its siblings; like Qt's own positioners,
    // leave it out so it takes no place and no spacing.
    if (!child->isVisible() || child->inherits("QQuickRepeater")) continue;
    children_.push_back(child);
  }
}

void InspectorCompactWrapLayout::updatePolish() {
  collectArrangedChildren();
  sizes_.clear();
  for (QQuickItem* child : children_) {
    sizes_.push_back({finiteOrZero(child->implicitWidth()), finiteOrZero(child->implicitHeight())});
  }
  // Only a width given from outside is a limit; a width that merely follows the implicit width
  // would be the one-row width anyway.
  const std::optional<double> limit = widthValid() ? std::optional<double>(width()) : std::nullopt;
  const FlowSize size = arrangeFlowInto(sizes_, limit, itemSpacing_, rowSpacing_, frames_);
  for (std::size_t i = 0; i < children_.size(); ++i) {
    const FlowFrame& frame = frames_[i];
    children_[i]->setPosition({frame.x, frame.y});
    children_[i]->setSize({frame.width, frame.height});
  }
  setImplicitSize(size.width, size.height);
}

}  // namespace zividadaz::app
