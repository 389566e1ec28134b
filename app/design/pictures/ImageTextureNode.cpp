#include "app/design/pictures/ImageTextureNode.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGTexture>
#include <algorithm>
#include <array>

namespace zividadaz::app {

QSGNode* ImageTextureNode::update(QQuickItem& item, QSGNode* oldNode, bool& dirty, QImage& image, QPointF origin,
                                  const Paint& paint, const ImageStretch& stretch) {
  auto* node = static_cast<ImageTextureNode*>(oldNode);
  QQuickWindow* window = item.window();
  const QSizeF size(item.width(), item.height());
  if (size.isEmpty() || window == nullptr) {
    delete node;
    dirty = true;
    return nullptr;
  }
  if (node == nullptr) {
    node = new ImageTextureNode(*window, 1);
    dirty = true;
  }
  const double dpr = window->effectiveDevicePixelRatio();
  bool painted = false;
  if (dirty) {
    paint(image, size, dpr);
    node->show(std::unique_ptr<QSGTexture>(window->createTextureFromImage(image)));
    dirty = false;
    painted = true;
  }
  const bool stretched = !painted && !stretch.grow.isNull();
  const std::size_t parts = stretched ? 9 : 1;
  if (node->parts_.size() != parts) {
    // A new node rather than new children: the software renderer places children added to a node
    // it already shows without their item's transform.
    auto* replacement = new ImageTextureNode(*window, static_cast<int>(parts));
    replacement->show(std::move(node->texture_));
    delete node;
    node = replacement;
  }
  // The image is whole device pixels; showing it at its own size keeps one texel per pixel.
  const QSizeF imageSize(image.width() / dpr, image.height() / dpr);
  if (stretched) {
    node->placeStretched(QRectF(origin, imageSize + stretch.grow), imageSize, stretch.fixed);
  } else {
    node->place(QRectF(origin, imageSize));
  }
  return node;
}

ImageTextureNode::ImageTextureNode(QQuickWindow& window, int parts) {
  for (int i = 0; i < parts; ++i) {
    QSGImageNode* part = window.createImageNode();
    part->setFiltering(QSGTexture::Linear);
    appendChildNode(part);
    parts_.push_back(part);
  }
}

void ImageTextureNode::show(std::unique_ptr<QSGTexture> texture) {
  for (QSGImageNode* part : parts_) part->setTexture(texture.get());
  texture_ = std::move(texture);
}

void ImageTextureNode::place(const QRectF& rect) {
  parts_.front()->setRect(rect);
  if (texture_ != nullptr) parts_.front()->setSourceRect(QRectF(QPointF(0, 0), texture_->textureSize()));
}

void ImageTextureNode::placeStretched(const QRectF& rect, const QSizeF& imageSize, const QMarginsF& fixed) {
  if (texture_ == nullptr || imageSize.isEmpty() || parts_.size() != 9) return place(rect);
  const QSizeF texels = texture_->textureSize();
  const double toTexelsX = texels.width() / imageSize.width();
  const double toTexelsY = texels.height() / imageSize.height();
  // The fixed margins, shrunk alike when the shown size leaves no room for them.
  const double keepX = std::min({1.0, rect.width() / std::max(1e-9, fixed.left() + fixed.right()),
                                 imageSize.width() / std::max(1e-9, fixed.left() + fixed.right())});
  const double keepY = std::min({1.0, rect.height() / std::max(1e-9, fixed.top() + fixed.bottom()),
                                 imageSize.height() / std::max(1e-9, fixed.top() + fixed.bottom())});
  const std::array<double, 4> sourceX{0, fixed.left() * keepX, imageSize.width() - fixed.right() * keepX,
                                      imageSize.width()};
  const std::array<double, 4> sourceY{0, fixed.top() * keepY, imageSize.height() - fixed.bottom() * keepY,
                                      imageSize.height()};
  const std::array<double, 4> targetX{rect.left(), rect.left() + fixed.left() * keepX,
                                      rect.right() - fixed.right() * keepX, rect.right()};
  const std::array<double, 4> targetY{rect.top(), rect.top() + fixed.top() * keepY,
                                      rect.bottom() - fixed.bottom() * keepY, rect.bottom()};
  for (std::size_t row = 0; row < 3; ++row) {
    for (std::size_t column = 0; column < 3; ++column) {
      QSGImageNode* part = parts_[row * 3 + column];
      part->setSourceRect(QRectF(QPointF(sourceX[column] * toTexelsX, sourceY[row] * toTexelsY),
                                 QPointF(sourceX[column + 1] * toTexelsX, sourceY[row + 1] * toTexelsY)));
      part->setRect(QRectF(QPointF(targetX[column], targetY[row]), QPointF(targetX[column + 1], targetY[row + 1])));
    }
  }
}

}  // namespace zividadaz::app
