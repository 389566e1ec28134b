#include "app/design/chrome/ChromeShape.h"

#include "app/design/chrome/ChromeImageCache.h"
#include "app/design/pictures/ImageTextureNode.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace zividadaz::app {

ChromeShape::ChromeShape(QQuickItem* parent) : QQuickItem(parent) {
  setFlag(ItemHasContents, true);
}

void ChromeShape::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
  QQuickItem::geometryChange(newGeometry, oldGeometry);
  if (newGeometry.size() == oldGeometry.size()) return;
  if (hold_ != nullptr && hold_->isHeld() && !dirty_) {
    stretched_ = true;
  } else {
    dirty_ = true;
  }
  update();
}

void ChromeShape::itemChange(ItemChange change, const ItemChangeData& value) {
  QQuickItem::itemChange(change, value);
  if (change != ItemSceneChange) return;
  disconnect(holdConnection_);
  hold_ = value.window != nullptr ? &ChromeResizeHold::of(*value.window) : nullptr;
  if (hold_ != nullptr) holdConnection_ = connect(hold_, &ChromeResizeHold::heldChanged, this, &ChromeShape::holdChanged);
  holdChanged();
}

void ChromeShape::holdChanged() {
  if (!stretched_ || (hold_ != nullptr && hold_->isHeld())) return;
  stretched_ = false;
  dirty_ = true;
  update();
}

std::function<void()> ChromeShape::pictureJob(double devicePixelRatio) const {
  if (width() <= 0 || height() <= 0) return {};
  // A picture the cache would not keep is not painted ahead: the sync step would paint it again.
  if (!ChromeImageCache::shared().keeps(ChromePainter::pixelSize({width(), height()}, devicePixelRatio, style_))) {
    return {};
  }
  // The key the sync step looks up: the item's size as it is and the window's ratio.
  const ChromeImageCache::Key key{style_, width(), height(), devicePixelRatio};
  if (!ChromeImageCache::shared().find(key).isNull()) return {};
  return [key] {
    ChromePainter painter;
    QImage image;
    painter.paint(image, QSizeF(key.width, key.height), key.devicePixelRatio, key.style);
    ChromeImageCache::shared().insert(key, image);
  };
}

QSGNode* ChromeShape::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData*) {
  const QMarginsF outsets = ChromePainter::outsets(style_);
  ImageStretch stretch;
  if (stretched_ && !dirty_) {
    // The corners keep the rounding, the strokes and the shadow's fall-off; the straight runs between stretch.
    const QSizeF size(width(), height());
    const double radius = std::isfinite(style_.cornerRadius) ? style_.cornerRadius : 0.0;
    const double blur = std::isfinite(style_.shadowRadius) ? style_.shadowRadius : 0.0;
    const double corner = std::clamp(radius, 0.0, std::min(paintedSize_.width(), paintedSize_.height()) / 2) +
                          ShadowCache::spread(std::max(0.0, blur) / 2);
    stretch = {size - paintedSize_, outsets + QMarginsF(corner, corner, corner, corner)};
  }
  return ImageTextureNode::update(*this, oldNode, dirty_, image_, QPointF(-outsets.left(), -outsets.top()),
                                  [this](QImage& image, QSizeF size, double dpr) {
                                    paintedSize_ = size;
                                    stretched_ = false;
                                    ChromeImageCache& cache = ChromeImageCache::shared();
                                    const ChromeImageCache::Key key{style_, size.width(), size.height(), dpr};
                                    if (!previousImage_.isNull() && previousKey_ == key) {
                                      std::swap(image, previousImage_);
                                      std::swap(imageKey_, previousKey_);
                                      return;
                                    }
                                    // A picture the shared cache does not keep is kept here, once.
                                    if (!image.isNull() && !cache.keeps(image) && !(imageKey_ == key)) {
                                      previousImage_ = std::exchange(image, QImage());
                                      previousKey_ = imageKey_;
                                    }
                                    imageKey_ = key;
                                    if (QImage painted = cache.find(key); !painted.isNull()) {
                                      image = std::move(painted);
                                      return;
                                    }
                                    // Pixels the cache shares are not painted over: a fresh image is cheaper than
                                    // the copy that writing would make.
                                    if (!image.isDetached()) image = QImage();
                                    painter_.paint(image, size, dpr, style_);
                                    cache.insert(key, image);
                                  },
                                  stretch);
}

}  // namespace zividadaz::app
