#pragma once

#include <QImage>
#include <QMarginsF>
#include <QPointF>
#include <QRectF>
#include <QSGNode>
#include <QSizeF>
#include <functional>
#include <memory>
#include <vector>

class QQuickItem;
class QQuickWindow;
class QSGImageNode;
class QSGTexture;

namespace zividadaz::app {

// An image shown at a size it was not painted for: it grows by `grow` (logical pixels), the `fixed`
// margins of the image keep their size and the part between them stretches.
struct ImageStretch {
  QSizeF grow{0, 0};
  QMarginsF fixed;
};

// A scene-graph node that shows one CPU-painted image. It owns the texture it shows, so a texture
// is deleted exactly when it is replaced or when the node goes. Render thread (sync step).
class ImageTextureNode : public QSGNode {
 public:
  using Paint = std::function<void(QImage& image, QSizeF size, double devicePixelRatio)>;

  // What an item showing one CPU-painted image returns from its `updatePaintNode`: no node while
  // it has no area or no window; else `oldNode` (made on first use), repainted into `image` by
  // `paint` while `dirty` or new, with the image's top-left corner at `origin` in the item.
  // `dirty` is cleared once painted and set again when the node goes. An image not repainted is
  // shown stretched by `stretch`.
  static QSGNode* update(QQuickItem& item, QSGNode* oldNode, bool& dirty, QImage& image, QPointF origin,
                         const Paint& paint, const ImageStretch& stretch = {});

  // A node of one part (the image at its own size) or nine (stretched).
  ImageTextureNode(QQuickWindow& window, int parts);

  void show(std::unique_ptr<QSGTexture> texture);
  void place(const QRectF& rect);
  // Shows the texture in `rect` as nine parts: the corners keep the size of the image's `fixed`
  // margins, the edges stretch along and the middle both ways. `imageSize` in logical pixels.
  void placeStretched(const QRectF& rect, const QSizeF& imageSize, const QMarginsF& fixed);

 private:
  // Owned by this node as its children.
  std::vector<QSGImageNode*> parts_;
  std::unique_ptr<QSGTexture> texture_;
};

}  // namespace zividadaz::app
