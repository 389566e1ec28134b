#include "engine/render/overlays/FrameGeometry.h"

#include <algorithm>
#include <cmath>

namespace zividadaz {

Vec2 resolvedCameraFocus(Vec2 center, const Rect2D& extent) {
  const bool normalised = center.x >= 0 && center.x <= 1 && center.y >= 0 && center.y <= 1;
  Vec2 point = normalised ? Vec2{extent.minX() + center.x * extent.width, extent.minY() + center.y * extent.height} : center;
  // A NaN component lands on the extent's minimum, like any other unusable point.
  point.x = std::isnan(point.x) ? extent.minX() : std::clamp(point.x, extent.minX(), extent.maxX());
  point.y = std::isnan(point.y) ? extent.minY() : std::clamp(point.y, extent.minY(), extent.maxY());
  return point;
}

std::optional<Rect2D> cropRect(Size2D frame, const CropRegion& region) {
  if (!(frame.width > 0.1) || !(frame.height > 0.1)) return std::nullopt;
  if (region.isFullFrame()) return std::nullopt;
  const double width = frame.width * region.width;
  const double height = frame.height * region.height;
  if (!(width > 1) || !(height > 1)) return std::nullopt;
  const Rect2D rect{frame.width * region.x, frame.height * region.y, width, height};
  if (!std::isfinite(rect.x) || !std::isfinite(rect.y) || !std::isfinite(width) || !std::isfinite(height)) {
    return std::nullopt;
  }
  return rect;
}

double effectivePadding(Size2D frame, double padding) {
  const double limit = std::min(frame.width, frame.height) / 3;
  const double wanted = padding > 0 ? padding : 0;  // NaN too
  return std::max(0.0, std::min(limit, wanted));
}

double effectiveCornerRadius(const Rect2D& content, double cornerRadius) {
  const double wanted = cornerRadius > 0 ? cornerRadius : 0;
  return std::min(std::min(content.width, content.height) * 0.5, wanted);
}

namespace {

Rect2D scaledCentred(Size2D picture, const Rect2D& into, double scale) {
  const double width = picture.width * scale;
  const double height = picture.height * scale;
  return {into.midX() - width / 2, into.midY() - height / 2, width, height};
}

bool degenerate(Size2D picture) { return !(picture.width > 0) || !(picture.height > 0); }

}  // namespace

Rect2D aspectFitRect(Size2D picture, const Rect2D& into) {
  if (degenerate(picture)) return into;
  return scaledCentred(picture, into, std::min(into.width / picture.width, into.height / picture.height));
}

Rect2D aspectFillRect(Size2D picture, const Rect2D& into) {
  if (degenerate(picture)) return into;
  return scaledCentred(picture, into, std::max(into.width / picture.width, into.height / picture.height));
}

Rect2D visibleContentRect(const Rect2D& frame, const FramingStyle& style) {
  const double p = effectivePadding({frame.width, frame.height}, style.padding);
  if (p == 0) return frame;
  const Rect2D inner{frame.x + p, frame.y + p, frame.width - 2 * p, frame.height - 2 * p};
  if (!(inner.width > 0) || !(inner.height > 0)) return frame;
  const double s = std::min(inner.width / std::max(frame.width, 1.0), inner.height / std::max(frame.height, 1.0));
  return scaledCentred({frame.width, frame.height}, inner, s);
}

Rect2D centerCrop(const Rect2D& extent, double targetAspect) {
  const double aspect = extent.height <= 1 ? extent.width : extent.width / extent.height;
  if (aspect > targetAspect) {
    const double width = extent.height * targetAspect;
    return {extent.midX() - width / 2, extent.minY(), width, extent.height};
  }
  if (aspect < targetAspect) {
    const double height = extent.width / targetAspect;
    return {extent.minX(), extent.midY() - height / 2, extent.width, height};
  }
  return extent;
}

bool requiresCenterFrameReuse(const Rect2D& sampledExtent, const Rect2D& targetExtent) {
  if (!(sampledExtent.width > 0.1) || !(sampledExtent.height > 0.1) || !(targetExtent.width > 0.1) ||
      !(targetExtent.height > 0.1)) {
    return true;
  }
  const double difference = std::abs(sampledExtent.width / sampledExtent.height - targetExtent.width / targetExtent.height);
  return !(difference <= 0.001);
}

}  // namespace zividadaz
