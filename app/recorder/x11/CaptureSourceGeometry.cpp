#include "app/recorder/x11/CaptureSourceGeometry.h"

#include <cmath>

namespace zividadaz::app::CaptureSourceGeometry {

bool isUsable(const Rect2D& rect) {
  return std::isfinite(rect.x) && std::isfinite(rect.y) && std::isfinite(rect.width) && std::isfinite(rect.height) &&
         rect.width > 0 && rect.height > 0;
}

std::optional<Rect2D> logicalWindowBounds(const Rect2D& frame, std::optional<double> mainDisplayHeight) {
  if (!isUsable(frame)) return std::nullopt;
  if (mainDisplayHeight && std::isfinite(*mainDisplayHeight) && *mainDisplayHeight > 0) {
    return Rect2D{frame.minX(), *mainDisplayHeight - frame.minY() - frame.height, frame.width, frame.height};
  }
  return frame;
}

}  // namespace zividadaz::app::CaptureSourceGeometry
