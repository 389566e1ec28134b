#include "app/design/ChromeShape.h"

#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGTexture>
#include <memory>

namespace zividadaz::app {
namespace {

// Holds the image node and the texture it shows, so a texture is deleted exactly when it is
// replaced or when the node goes.
class ChromeNode : public QSGNode {
 public:
  explicit ChromeNode(QQuickWindow& window) : image_(window.createImageNode()) {
    image_->setFiltering(QSGTexture::Linear);
    appendChildNode(image_);
  }

  void show(std::unique_ptr<QSGTexture> texture) {
    image_->setTexture(texture.get());
    texture_ = std::move(texture);
  }
  void place(const QRectF& rect) { image_->setRect(rect); }

 private:
  QSGImageNode* image_;  // owned by this node as its child
  std::unique_ptr<QSGTexture> texture_;
};

}  // namespace

ChromeShape::ChromeShape(QQuickItem* parent) : QQuickItem(parent) {
  setFlag(ItemHasContents, true);
}

void ChromeShape::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
  QQuickItem::geometryChange(newGeometry, oldGeometry);
  if (newGeometry.size() != oldGeometry.size()) {
    dirty_ = true;
    update();
  }
}

QSGNode* ChromeShape::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData*) {
  auto* node = static_cast<ChromeNode*>(oldNode);
  const QSizeF size(width(), height());
  if (size.isEmpty() || window() == nullptr) {
    delete node;
    dirty_ = true;
    return nullptr;
  }
  if (node == nullptr) {
    node = new ChromeNode(*window());
    dirty_ = true;
  }
  const double dpr = window()->effectiveDevicePixelRatio();
  if (dirty_) {
    painter_.paint(image_, size, dpr, style_);
    node->show(std::unique_ptr<QSGTexture>(window()->createTextureFromImage(image_)));
    dirty_ = false;
  }
  // The image is whole device pixels; showing it at its own size keeps one texel per pixel.
  const QMarginsF outsets = ChromePainter::outsets(style_);
  node->place(QRectF(-outsets.left(), -outsets.top(), image_.width() / dpr, image_.height() / dpr));
  return node;
}

}  // namespace zividadaz::app
