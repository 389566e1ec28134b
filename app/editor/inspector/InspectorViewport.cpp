#include "app/editor/inspector/InspectorViewport.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QVariant>

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/editor/inspector/ModuleRehearsalStage.h"

namespace zividadaz::app {

namespace {

// How far below `item`'s top what shows of it ends; infinite when nothing is known.
double shownDepth(const QQuickItem* item) {
  constexpr double kUnknown = std::numeric_limits<double>::infinity();
  if (item == nullptr) return kUnknown;
  if (item->window() == nullptr) {
    // On a rehearsal stage what would show is the stage's viewport.
    const ModuleRehearsalStage* stage = ModuleRehearsalStage::stageOf(item);
    return stage == nullptr ? kUnknown : stage->viewportHeight() - item->mapToItem(stage, QPointF(0, 0)).y();
  }
  double bottom = item->window()->height();
  for (const QQuickItem* around = item->parentItem(); around != nullptr; around = around->parentItem()) {
    // A clip not laid out yet (no height) tells nothing.
    if (around->clip() && around->height() > 0) bottom = std::min(bottom, around->mapToScene(QPointF(0, around->height())).y());
  }
  return bottom - item->mapToScene(QPointF(0, 0)).y();
}

}  // namespace

bool InspectorViewport::mayShow(const QQuickItem* item, double offset) {
  return offset < shownDepth(item);
}

int InspectorViewport::rowsThatMayShow(const QQuickItem* item, double pitch) {
  const double depth = shownDepth(item);
  if (!std::isfinite(depth) || !(pitch > 0)) return -1;
  if (depth <= 0) return 0;
  // Row k starts at k * pitch at the least: rows 0 … ceil(depth / pitch) - 1 may start above the edge.
  const double rows = std::ceil(depth / pitch);
  return rows < std::numeric_limits<int>::max() ? static_cast<int>(rows) : -1;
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
