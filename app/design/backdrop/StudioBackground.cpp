#include "app/design/backdrop/StudioBackground.h"

#include "app/design/pictures/ImageTextureNode.h"
#include "app/design/color/RivudadiRudozi.h"

namespace zividadaz::app {

StudioBackground::StudioBackground(QQuickItem* parent) : QQuickItem(parent) {
  setFlag(ItemHasContents, true);
  RivudadiRudozi& palette = RivudadiRudozi::shared();
  appearance_ = palette.resolvedAppearance();
  connect(&palette, &RivudadiRudozi::appearanceChanged, this, [this, &palette] {
    appearance_ = palette.resolvedAppearance();
    invalidate();
  });
}

void StudioBackground::invalidate() {
  dirty_ = true;
  update();
}

void StudioBackground::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
  QQuickItem::geometryChange(newGeometry, oldGeometry);
  if (newGeometry.size() != oldGeometry.size()) invalidate();
}

QSGNode* StudioBackground::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData*) {
  return ImageTextureNode::update(*this, oldNode, dirty_, image_, QPointF(0, 0),
                                  [this](QImage& image, QSizeF size, double dpr) {
                                    painter_.paint(image, size, dpr, appearance_);
                                  });
}

}  // namespace zividadaz::app
