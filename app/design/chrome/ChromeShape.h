#pragma once

#include <QColor>
#include <QImage>
#include <QPointer>
#include <QQuickItem>
#include <QtQmlIntegration>

#include "app/design/chrome/ChromeImageCache.h"
#include "app/design/chrome/ChromePainter.h"
#include "app/design/chrome/ChromeResizeHold.h"
#include "app/design/pictures/PreparablePicture.h"

namespace zividadaz::app {

// The drawn body of buttons, badges and panels: a rounded rectangle with a diagonal two-stop fill,
// a border, a top highlight and a blurred drop shadow. The shadow and the outer half of the
// strokes reach beyond the item's bounds. Painted on the CPU (works with the software renderer);
// repaints only when a property or the size changes, and shapes of one style and size share one
// picture through ChromeImageCache. While its window's ChromeResizeHold holds, a new size shows
// the last picture stretched between its corners, painted afresh when the hold ends. Properties
// are set on the Qt main thread.
class ChromeShape : public QQuickItem, public PreparablePicture {
  Q_OBJECT
  QML_ELEMENT

  Q_PROPERTY(double radius READ radius WRITE setRadius NOTIFY styleChanged)
  Q_PROPERTY(QColor fillFirst READ fillFirst WRITE setFillFirst NOTIFY styleChanged)
  Q_PROPERTY(QColor fillMiddle READ fillMiddle WRITE setFillMiddle NOTIFY styleChanged)
  Q_PROPERTY(QColor fillSecond READ fillSecond WRITE setFillSecond NOTIFY styleChanged)
  Q_PROPERTY(QColor borderColor READ borderColor WRITE setBorderColor NOTIFY styleChanged)
  Q_PROPERTY(double borderWidth READ borderWidth WRITE setBorderWidth NOTIFY styleChanged)
  Q_PROPERTY(QColor highlightColor READ highlightColor WRITE setHighlightColor NOTIFY styleChanged)
  Q_PROPERTY(double highlightWidth READ highlightWidth WRITE setHighlightWidth NOTIFY styleChanged)
  Q_PROPERTY(QColor shadowColor READ shadowColor WRITE setShadowColor NOTIFY styleChanged)
  Q_PROPERTY(double shadowRadius READ shadowRadius WRITE setShadowRadius NOTIFY styleChanged)
  Q_PROPERTY(double shadowOffsetX READ shadowOffsetX WRITE setShadowOffsetX NOTIFY styleChanged)
  Q_PROPERTY(double shadowOffsetY READ shadowOffsetY WRITE setShadowOffsetY NOTIFY styleChanged)

 public:
  explicit ChromeShape(QQuickItem* parent = nullptr);

  double radius() const { return style_.cornerRadius; }
  QColor fillFirst() const { return style_.fillFirst; }
  QColor fillMiddle() const { return style_.fillMiddle; }
  QColor fillSecond() const { return style_.fillSecond; }
  QColor borderColor() const { return style_.border; }
  double borderWidth() const { return style_.borderWidth; }
  QColor highlightColor() const { return style_.highlight; }
  double highlightWidth() const { return style_.highlightWidth; }
  QColor shadowColor() const { return style_.shadow; }
  double shadowRadius() const { return style_.shadowRadius; }
  double shadowOffsetX() const { return style_.shadowOffsetX; }
  double shadowOffsetY() const { return style_.shadowOffsetY; }

  void setRadius(double radius) { assign(style_.cornerRadius, radius); }
  void setFillFirst(const QColor& colour) { assign(style_.fillFirst, colour); }
  void setFillMiddle(const QColor& colour) { assign(style_.fillMiddle, colour); }
  void setFillSecond(const QColor& colour) { assign(style_.fillSecond, colour); }
  void setBorderColor(const QColor& colour) { assign(style_.border, colour); }
  void setBorderWidth(double width) { assign(style_.borderWidth, width); }
  void setHighlightColor(const QColor& colour) { assign(style_.highlight, colour); }
  void setHighlightWidth(double width) { assign(style_.highlightWidth, width); }
  void setShadowColor(const QColor& colour) { assign(style_.shadow, colour); }
  void setShadowRadius(double radius) { assign(style_.shadowRadius, radius); }
  void setShadowOffsetX(double offset) { assign(style_.shadowOffsetX, offset); }
  void setShadowOffsetY(double offset) { assign(style_.shadowOffsetY, offset); }

  std::function<void()> pictureJob(double devicePixelRatio) const override;

 signals:
  void styleChanged();

 protected:
  QSGNode* updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* data) override;
  void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
  void itemChange(ItemChange change, const ItemChangeData& value) override;

 private:
  template <class T>
  void assign(T& field, const T& value) {
    if (field == value) return;
    field = value;
    dirty_ = true;
    update();
    emit styleChanged();
  }

  void holdChanged();

  ChromeStyle style_;
  // Used by the scene graph's sync step only, while the main thread waits.
  ChromePainter painter_;
  QImage image_;
  QSizeF paintedSize_;  // the shape's size when `image_` was painted
  ChromeImageCache::Key imageKey_;  // what `image_` was painted for
  // The picture before the last repaint, when too large for the shared cache (a panel): a shape
  // that goes back and forth between two sizes — the inspector column between the heights of two
  // modules — paints each once.
  QImage previousImage_;
  ChromeImageCache::Key previousKey_;
  bool dirty_ = true;
  // The window's hold, while the shape is in one; a size change under it stretches the picture.
  QPointer<ChromeResizeHold> hold_;
  QMetaObject::Connection holdConnection_;
  bool stretched_ = false;
};

}  // namespace zividadaz::app
