#include "app/design/ImageTextureNode.h"

#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGTexture>

namespace zividadaz::app {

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
