#include "app/editor/canvas/CropMaskOverlay.h"

#include <QPainter>
#include <QPainterPath>

namespace zividadaz::app {

CropMaskOverlay::CropMaskOverlay(QQuickItem* parent) : QQuickPaintedItem(parent) { setAntialiasing(true); }

void CropMaskOverlay::setLayout(CropEditorGestures* layout) {
  if (layout == layout_) return;
  if (layout_ != nullptr) disconnect(layout_, nullptr, this, nullptr);
  layout_ = layout;
  if (layout_ != nullptr) connect(layout_, &CropEditorGestures::layoutChanged, this, [this] { update(); });
  update();
  emit layoutChanged();
}

void CropMaskOverlay::paint(QPainter* painter) {
  if (layout_ == nullptr) return;
  QPainterPath path;
  path.setFillRule(Qt::OddEvenFill);
  path.addRoundedRect(layout_->sourceRect(), 12, 12);
  path.addRoundedRect(layout_->selectionRect(), 12, 12);
  painter->setRenderHint(QPainter::Antialiasing);
  painter->fillPath(path, QColor::fromRgbF(0, 0, 0, 0.55F));
}

}  // namespace zividadaz::app
