#include "app/design/StudioBackground.h"

#include <QQuickWindow>
#include <QSGTexture>
#include <memory>

#include "app/design/ImageTextureNode.h"
#include "app/design/RivudadiRudozi.h"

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
  auto* node = static_cast<ImageTextureNode*>(oldNode);
  const QSizeF size(width(), height());
  if (size.isEmpty() || window() == nullptr) {
    delete node;
    dirty_ = true;
    return nullptr;
  }
  if (node == nullptr) {
    node = new ImageTextureNode(*window());
    dirty_ = true;
  }
  const double dpr = window()->effectiveDevicePixelRatio();
  if (dirty_) {
    painter_.paint(image_, size, dpr, appearance_);
    node->show(std::unique_ptr<QSGTexture>(window()->createTextureFromImage(image_)));
    dirty_ = false;
  }
  node->place(QRectF(0, 0, image_.width() / dpr, image_.height() / dpr));
  return node;
}

}  // namespace zividadaz::app
