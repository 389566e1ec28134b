#include "app/design/tooltip/TooltipHost.h"

namespace zividadaz::app {

TooltipHost::TooltipHost(QQuickItem* parent) : QQuickItem(parent) {}

void TooltipHost::setBubbleLayer(QQuickItem* layer) {
  if (layer == bubbleLayer_) return;
  bubbleLayer_ = layer;
  emit bubbleLayerChanged();
}

TooltipHost* TooltipHost::enclosing(const QQuickItem* item) {
  for (QQuickItem* ancestor = item != nullptr ? item->parentItem() : nullptr; ancestor != nullptr;
       ancestor = ancestor->parentItem()) {
    if (auto* host = qobject_cast<TooltipHost*>(ancestor)) return host;
  }
  return nullptr;
}

}  // namespace zividadaz::app
