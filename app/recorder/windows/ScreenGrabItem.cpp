#include "app/recorder/windows/ScreenGrabItem.h"

#include <QQuickWindow>
#include <QSGSimpleTextureNode>

namespace zividadaz::app {

ScreenGrabItem::ScreenGrabItem(QQuickItem* parent) : QQuickItem(parent) { setFlag(ItemHasContents, true); }

void ScreenGrabItem::setImage(const QImage& image) {
  image_ = image;
  imageDirty_ = true;
  emit imageChanged();
  update();
}

QSGNode* ScreenGrabItem::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData*) {
  auto* node = static_cast<QSGSimpleTextureNode*>(oldNode);
  if (image_.isNull() || width() <= 0 || height() <= 0 || window() == nullptr) {
    delete node;
    imageDirty_ = true;
    return nullptr;
  }
  if (node == nullptr) {
    node = new QSGSimpleTextureNode();
    node->setOwnsTexture(true);
    imageDirty_ = true;
  }
  if (imageDirty_) {
    node->setTexture(window()->createTextureFromImage(image_));
    imageDirty_ = false;
  }
  node->setRect(boundingRect());
  return node;
}

}  // namespace zividadaz::app
