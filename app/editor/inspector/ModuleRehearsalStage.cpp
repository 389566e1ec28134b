#include "app/editor/inspector/ModuleRehearsalStage.h"

#include <QMetaObject>
#include <QQuickWindow>

namespace zividadaz::app {

ModuleRehearsalStage::ModuleRehearsalStage(QQuickItem* parent) : QQuickItem(parent) {}

void ModuleRehearsalStage::setViewportHeight(double height) {
  if (height == viewportHeight_) return;
  viewportHeight_ = height;
  emit viewportHeightChanged();
}

int ModuleRehearsalStage::preparePictures(QQuickWindow* window) {
  const double ratio = window != nullptr ? window->effectiveDevicePixelRatio() : 1.0;
  // The worker is joined before the stage's QObject goes, and a call queued to an object that
  // has gone is dropped.
  const std::size_t queued = pictures_.prepare(*this, ratio, [this] {
    QMetaObject::invokeMethod(this, &ModuleRehearsalStage::picturesPrepared, Qt::QueuedConnection);
  });
  return static_cast<int>(queued);
}

const ModuleRehearsalStage* ModuleRehearsalStage::stageOf(const QQuickItem* item) {
  const QQuickItem* root = item;
  while (root != nullptr && root->parentItem() != nullptr) root = root->parentItem();
  return qobject_cast<const ModuleRehearsalStage*>(root);
}

}  // namespace zividadaz::app
