#include "app/design/ChromeShape.h"

#include "app/design/ImageTextureNode.h"

namespace zividadaz::app {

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
  const QMarginsF outsets = ChromePainter::outsets(style_);
  return ImageTextureNode::update(*this, oldNode, dirty_, image_, QPointF(-outsets.left(), -outsets.top()),
                                  [this](QImage& image, QSizeF size, double dpr) {
                                    painter_.paint(image, size, dpr, style_);
                                  });
}

}  // namespace zividadaz::app
