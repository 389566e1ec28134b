#pragma once

#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QSGNode>
#include <QSizeF>
#include <functional>
#include <memory>

class QQuickItem;
class QQuickWindow;
class QSGImageNode;
class QSGTexture;

namespace zividadaz::app {

// A scene-graph node that shows one CPU-painted image. It owns the texture it shows, so a texture
// is deleted exactly when it is replaced or when the node goes. Render thread (sync step).
class ImageTextureNode : public QSGNode {
 public:
  using Paint = std::function<void(QImage& image, QSizeF size, double devicePixelRatio)>;

  // What an item showing one CPU-painted image returns from its `updatePaintNode`: no node while
  // it has no area or no window; else `oldNode` (made on first use), repainted into `image` by
  // `paint` while `dirty` or new, with the image's top-left corner at `origin` in the item.
  // `dirty` is cleared once painted and set again when the node goes.
  static QSGNode* update(QQuickItem& item, QSGNode* oldNode, bool& dirty, QImage& image, QPointF origin,
                         const Paint& paint);

  explicit ImageTextureNode(QQuickWindow& window);

  void show(std::unique_ptr<QSGTexture> texture);
  void place(const QRectF& rect);

 private:
  QSGImageNode* image_;  // owned by this node as its child
  std::unique_ptr<QSGTexture> texture_;
};

}  // namespace zividadaz::app
