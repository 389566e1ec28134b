#pragma once

#include <QImage>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace zividadaz::app {

// Shows one still image stretched over the item: the display as it was grabbed before the area
// overlay opened. Main thread; the texture is made in the render thread's sync step.
class ScreenGrabItem : public QQuickItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QImage image READ image WRITE setImage NOTIFY imageChanged)

 public:
  explicit ScreenGrabItem(QQuickItem* parent = nullptr);

  QImage image() const { return image_; }
  void setImage(const QImage& image);

 signals:
  void imageChanged();

 protected:
  QSGNode* updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* data) override;

 private:
  QImage image_;
  bool imageDirty_ = true;
};

}  // namespace zividadaz::app
