#include "app/editor/canvas/CropEditorHandle.h"

#include <algorithm>

namespace zividadaz::app {
namespace {

bool movesLeftEdge(CropEditorHandle h) { return h == CropEditorHandle::topLeft || h == CropEditorHandle::bottomLeft; }
bool movesTopEdge(CropEditorHandle h) { return h == CropEditorHandle::topLeft || h == CropEditorHandle::topRight; }

}  // namespace

Rect2D resizedRect(CropEditorHandle handle, const Rect2D& rect, const Vec2& translation, const Rect2D& bounds) {
  const double minWidth = bounds.width * 0.05;
  const double minHeight = bounds.height * 0.05;
  double left = rect.minX();
  double right = rect.maxX();
  double top = rect.minY();
  double bottom = rect.maxY();
  if (movesLeftEdge(handle)) {
    left = std::min(rect.maxX() - minWidth, std::max(rect.minX() + translation.x, bounds.minX()));
  } else {
    right = std::max(std::min(bounds.maxX(), rect.maxX() + translation.x), rect.minX() + minWidth);
  }
  if (movesTopEdge(handle)) {
    top = std::min(rect.maxY() - minHeight, std::max(rect.minY() + translation.y, bounds.minY()));
  } else {
    bottom = std::max(std::min(bounds.maxY(), rect.maxY() + translation.y), rect.minY() + minHeight);
  }
  return {left, top, right - left, bottom - top};
}

CropRegion movedRegion(const CropRegion& origin, const Vec2& translation, const Rect2D& sourceRect) {
  const double dx = translation.x / std::max(sourceRect.width, 1.0);
  const double dy = translation.y / std::max(sourceRect.height, 1.0);
  return CropRegion::make({origin.x + dx, origin.y - dy, origin.width, origin.height});
}

}  // namespace zividadaz::app
