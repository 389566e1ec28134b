#include "app/editor/InspectorViewport.h"

#include <QQuickItem>
#include <QQuickWindow>

#include <algorithm>

namespace zividadaz::app {

bool InspectorViewport::mayShow(const QQuickItem* item, double offset) {
  if (item == nullptr || item->window() == nullptr) return true;
  double bottom = item->window()->height();
  for (const QQuickItem* around = item->parentItem(); around != nullptr; around = around->parentItem()) {
    // A clip not laid out yet (no height) tells nothing.
    if (around->clip() && around->height() > 0) bottom = std::min(bottom, around->mapToScene(QPointF(0, around->height())).y());
  }
  return item->mapToScene(QPointF(0, 0)).y() + offset < bottom;
}

}  // namespace zividadaz::app
