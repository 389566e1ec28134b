#pragma once

#include <functional>
#include <optional>

#include "app/recorder/X11Screens.h"

namespace zividadaz::app {

// X11 grabs everything on a display, the recorder's own floating windows included. So a floating
// window goes where the recording does not see it when there is room: `preferred` itself when it
// does not overlap `captured`; else moved straight up, down, left or right just past `captured`,
// staying on the usable area of its own screen; else on another screen that `captured` does not touch,
// where `placeOn` puts it. When nothing fits it stays at `preferred` and is recorded. All in
// global points.
Rect2D placeOutsideCapture(const Rect2D& preferred, const std::optional<Rect2D>& captured, const X11Screens& screens,
                           const std::function<Rect2D(const X11Screen&)>& placeOn);

// Whether two rectangles share more than an edge.
bool overlaps(const Rect2D& a, const Rect2D& b);

}  // namespace zividadaz::app
