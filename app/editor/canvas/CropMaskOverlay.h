#pragma once

#include <QPointer>
#include <QQuickPaintedItem>
#include <QtQmlIntegration>

#include "app/editor/canvas/CropEditorGestures.h"

namespace zividadaz::app {

// The crop editor's dimming: the picture with the crop cut out (even-odd fill of two rounded
// rectangles of radius 12), filled black at 55 %, where `layout` places them. Not animatable;
// main thread.
class CropMaskOverlay : public QQuickPaintedItem {
  Q_OBJECT
  QML_ELEMENT

  Q_PROPERTY(zividadaz::app::CropEditorGestures* layout READ layout WRITE setLayout NOTIFY layoutChanged)

 public:
  explicit CropMaskOverlay(QQuickItem* parent = nullptr);

  CropEditorGestures* layout() const { return layout_; }
  void setLayout(CropEditorGestures* layout);

  void paint(QPainter* painter) override;

 signals:
  void layoutChanged();

 private:
  QPointer<CropEditorGestures> layout_;
};

}  // namespace zividadaz::app
