#pragma once

#include <cairo.h>

#include "engine/graphics/VectorPath.h"

namespace zividadaz::graphics {

// Adds every element of `path` to the context's current path, in user space (the context's
// transform applies), without drawing or clearing what is already there. Cairo keeps failures in
// the context's status; callers check `cairo_status` after drawing.
void appendPath(cairo_t* context, const VectorPath& path);

// Adds a closed rectangle with elliptical corners of radii `radiusX` and `radiusY` (each limited
// to half its side; 0 gives square corners) to the context's current path, in user space.
void appendRoundedRect(cairo_t* context, double x, double y, double width, double height, double radiusX,
                       double radiusY);

}  // namespace zividadaz::graphics
