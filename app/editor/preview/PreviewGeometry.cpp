#include "app/editor/preview/PreviewGeometry.h"

#include <algorithm>
#include <cmath>

#include "engine/support/values/Numeric.h"

namespace zividadaz::app {
namespace {

double usableSide(double side) { return std::isfinite(side) && side > 0 ? side : 0; }

bool hasArea(const Rect2D& rect) { return rect.width > 0 && rect.height > 0; }

double unitCoordinate(double value, double pixels) {
  const double normalized = value >= 0 && value <= 1 ? value : value / std::max(pixels, 1.0);
  if (std::isnan(normalized)) return 0;
  return std::clamp(normalized, 0.0, 1.0);
}

}  // namespace

Size2D PreviewGeometry::resolvedSourceSize(const std::optional<Size2D>& size) {
  if (!size) return kDefaultSourceSize;
  const double width = usableSide(size->width);
  const double height = usableSide(size->height);
  return width > 0 && height > 0 ? Size2D{width, height} : kDefaultSourceSize;
}

Rect2D PreviewGeometry::fitRect(const Size2D& sourceSize, const Rect2D& target) {
  if (!(sourceSize.width > 0 && sourceSize.height > 0) || !hasArea(target)) return target;
  const double scale = std::min(target.width / sourceSize.width, target.height / sourceSize.height);
  const double width = sourceSize.width * scale;
  const double height = sourceSize.height * scale;
  return {target.midX() - width * 0.5, target.midY() - height * 0.5, width, height};
}

Rect2D PreviewGeometry::sourceRect(const Size2D& canvasSize, const std::optional<Size2D>& sourceSize, double inset) {
  const double width = usableSide(canvasSize.width);
  const double height = usableSide(canvasSize.height);
  if (width <= 0 || height <= 0) return {};
  const double margin = inset >= 0 ? inset : 0;
  const Rect2D inner{margin, margin, width - 2 * margin, height - 2 * margin};
  if (!hasArea(inner)) return {};
  return fitRect(resolvedSourceSize(sourceSize), inner);
}

Rect2D PreviewGeometry::cropSelectionRect(const CropRegion& crop, const Rect2D& picture) {
  if (!hasArea(picture)) return {};
  return {picture.minX() + picture.width * crop.x, picture.minY() + (1 - (crop.y + crop.height)) * picture.height,
          picture.width * crop.width, picture.height * crop.height};
}

CropRegion PreviewGeometry::cropRegion(const Rect2D& selection, const Rect2D& picture) {
  if (!hasArea(picture)) return CropRegion::fullFrame();
  const double minWidth = picture.width * 0.05;
  const double minHeight = picture.height * 0.05;
  const double w = std::min(picture.width, atLeast(selection.width, minWidth));
  const double h = std::min(picture.height, atLeast(selection.height, minHeight));
  const double x = std::min(picture.maxX() - w, atLeast(selection.minX(), picture.minX()));
  const double y = std::min(picture.maxY() - h, atLeast(selection.minY(), picture.minY()));
  return CropRegion::make({(x - picture.minX()) / picture.width, 1 - ((y + h) - picture.minY()) / picture.height,
                           w / picture.width, h / picture.height});
}

Vec2 PreviewGeometry::normalizedPoint(const Vec2& point, const std::optional<Size2D>& sourceSize) {
  const Size2D source = resolvedSourceSize(sourceSize);
  return {unitCoordinate(point.x, source.width), unitCoordinate(point.y, source.height)};
}

}  // namespace zividadaz::app
