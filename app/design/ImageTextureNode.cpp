#include "app/design/ImageTextureNode.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGTexture>

namespace zividadaz::app {

QSGNode* ImageTextureNode::update(QQuickItem& item, QSGNode* oldNode, bool& dirty, QImage& image, QPointF origin,
                                  const Paint& paint) {
  auto* node = static_cast<ImageTextureNode*>(oldNode);
  QQuickWindow* window = item.window();
  const QSizeF size(item.width(), item.height());
  if (size.isEmpty() || window == nullptr) {
    delete node;
    dirty = true;
    return nullptr;
  }
  if (node == nullptr) {
    node = new ImageTextureNode(*window);
    dirty = true;
  }
  const double dpr = window->effectiveDevicePixelRatio();
  if (dirty) {
    paint(image, size, dpr);
    node->show(std::unique_ptr<QSGTexture>(window->createTextureFromImage(image)));
    dirty = false;
  }
  // The image is whole device pixels; showing it at its own size keeps one texel per pixel.
  node->place(QRectF(origin, QSizeF(image.width() / dpr, image.height() / dpr)));
  return node;
}

ImageTextureNode::ImageTextureNode(QQuickWindow& window) : image_(window.createImageNode()) {
  image_->setFiltering(QSGTexture::Linear);
  appendChildNode(image_);
}

void ImageTextureNode::show(std::unique_ptr<QSGTexture> texture) {
  image_->setTexture(texture.get());
  texture_ = std::move(texture);
}

void ImageTextureNode::place(const QRectF& rect) {
  image_->setRect(rect);
}

}  // namespace zividadaz::app
