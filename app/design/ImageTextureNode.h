#pragma once

#include <QRectF>
#include <QSGNode>
#include <memory>

class QQuickWindow;
class QSGImageNode;
class QSGTexture;

namespace zividadaz::app {

// A scene-graph node that shows one CPU-painted image. It owns the texture it shows, so a texture
// is deleted exactly when it is replaced or when the node goes. Render thread (sync step).
class ImageTextureNode : public QSGNode {
 public:
  explicit ImageTextureNode(QQuickWindow& window);

  void show(std::unique_ptr<QSGTexture> texture);
  void place(const QRectF& rect);

 private:
  QSGImageNode* image_;  // owned by this node as its child
  std::unique_ptr<QSGTexture> texture_;
};

}  // namespace zividadaz::app
