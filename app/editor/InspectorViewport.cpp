#include "app/editor/InspectorViewport.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QVariant>

#include <algorithm>

#include "app/editor/ModuleRehearsalStage.h"

namespace zividadaz::app {

bool InspectorViewport::mayShow(const QQuickItem* item, double offset) {
  if (item == nullptr) return true;
  if (item->window() == nullptr) {
    // On a rehearsal stage what would show is the stage's viewport.
    const ModuleRehearsalStage* stage = ModuleRehearsalStage::stageOf(item);
    return stage == nullptr || item->mapToItem(stage, QPointF(0, 0)).y() + offset < stage->viewportHeight();
  }
  double bottom = item->window()->height();
  for (const QQuickItem* around = item->parentItem(); around != nullptr; around = around->parentItem()) {
    // A clip not laid out yet (no height) tells nothing.
    if (around->clip() && around->height() > 0) bottom = std::min(bottom, around->mapToScene(QPointF(0, around->height())).y());
  }
  return item->mapToScene(QPointF(0, 0)).y() + offset < bottom;
}

int InspectorViewport::stopBuilding(QQuickItem* item) {
  if (item == nullptr) return 0;
  // A loader incubating its content has no item yet, so nothing of it lies below; its status
  // `Loader.Loading` is 2. Letting the loader go inactive drops the incubation at once.
  constexpr int kLoading = 2;
  if (item->inherits("QQuickLoader") && item->property("status").toInt() == kLoading) {
    item->setProperty("active", false);
    return 1;
  }
  int stopped = 0;
  for (QQuickItem* child : item->childItems()) stopped += stopBuilding(child);
  return stopped;
}

}  // namespace zividadaz::app
