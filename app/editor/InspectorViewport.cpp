#include "app/editor/InspectorViewport.h"

#include <QQuickItem>
#include <QQuickWindow>

namespace zividadaz::app {

bool InspectorViewport::mayShow(const QQuickItem* item, double offset) {
  if (item == nullptr || item->window() == nullptr) return true;
  return item->mapToScene(QPointF(0, 0)).y() + offset < item->window()->height();
}

}  // namespace zividadaz::app
