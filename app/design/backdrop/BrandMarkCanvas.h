#pragma once

#include <QQuickPaintedItem>
#include <QtQmlIntegration>

#include "app/design/backdrop/BrandMarkGeometry.h"
#include "app/design/color/DynamicColor.h"
#include "app/design/chrome/ShadowCache.h"

namespace zividadaz::app {

// Paints the application's mark (a plate holding a dark lens and a red record dot) with its
// shadows. The item is larger than the mark by `margin` on every side, so the shadows are not
// cut off; StudioBrandMark places it. Main thread.
class BrandMarkCanvas : public QQuickPaintedItem {
  Q_OBJECT
  QML_ELEMENT

  Q_PROPERTY(double size READ size WRITE setSize NOTIFY sizeChanged)
  Q_PROPERTY(double markWidth READ markWidth NOTIFY sizeChanged)
  Q_PROPERTY(double markHeight READ markHeight NOTIFY sizeChanged)
  Q_PROPERTY(double margin READ margin NOTIFY sizeChanged)

 public:
  explicit BrandMarkCanvas(QQuickItem* parent = nullptr);

  double size() const { return size_; }
  void setSize(double size);
  double markWidth() const { return geometry_.width; }
  double markHeight() const { return geometry_.height; }
  double margin() const { return geometry_.shadowMargin; }

  void paint(QPainter* painter) override;

 signals:
  void sizeChanged();

 private:
  double size_ = 48;
  BrandMarkGeometry geometry_ = BrandMarkGeometry::forSize(48);
  ShadowCache plateShadow_;
  ShadowCache glow_;
  ShadowCache dotShadow_;
  // The palette's appearance, kept on the main thread for painting on the render thread.
  Appearance appearance_ = Appearance::light;
};

}  // namespace zividadaz::app
