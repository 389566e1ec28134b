#pragma once

#include <QImage>
#include <QQuickItem>
#include <QtQmlIntegration>

#include "app/design/backdrop/StudioBackgroundPainter.h"

namespace zividadaz::app {

// The full-window backdrop behind the windows' content, in the app-wide appearance. Repaints on a
// change of size or appearance only. Properties on the Qt main thread.
class StudioBackground : public QQuickItem {
  Q_OBJECT
  QML_ELEMENT

 public:
  explicit StudioBackground(QQuickItem* parent = nullptr);

 protected:
  QSGNode* updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* data) override;
  void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

 private:
  void invalidate();

  // Read by the scene graph's sync step, while the main thread waits.
  Appearance appearance_ = Appearance::light;
  StudioBackgroundPainter painter_;
  QImage image_;
  bool dirty_ = true;
};

}  // namespace zividadaz::app
