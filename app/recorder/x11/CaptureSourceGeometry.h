#pragma once

#include <optional>

#include "engine/support/values/Rect2D.h"

namespace zividadaz::app {

// Window frames from the X server's space (points, origin at the primary display's top-left
// corner, y down) to global screen points (origin at its bottom-left corner, y up).
namespace CaptureSourceGeometry {

// Whether `rect` can stand for a place on screen: finite, with width and height above 0.
bool isUsable(const Rect2D& rect);

// None for an unusable frame; the frame flipped against `mainDisplayHeight` when that is finite
// and above 0, else the frame as it is.
std::optional<Rect2D> logicalWindowBounds(const Rect2D& frame, std::optional<double> mainDisplayHeight);

}  // namespace CaptureSourceGeometry

}  // namespace zividadaz::app
