#pragma once

#include "engine/graphics/AxisMap.h"
#include "engine/graphics/BgraView.h"
#include "engine/graphics/RgbaColor.h"
#include "engine/support/values/Vec2.h"

namespace zividadaz::graphics {

// Where the pixels of a target lie on the plane a fill is described in: pixel (i, j) of the
// target has its centre at plane point (x.apply(i + 0.5), y.apply(j + 0.5)). Backgrounds are
// described in the framed picture's y-up space and drawn straight at output size.
struct PlaneMapping {
  AxisMap x;
  AxisMap y;
};

// Every pixel `colour`.
void fillSolid(BgraView target, const RgbaColor& colour);

// A linear gradient from `start` at `from` to `end` at `to` (plane points), constant beyond
// both ends; components are interpolated straight, then premultiplied.
void fillLinearGradient(BgraView target, const PlaneMapping& mapping, Vec2 from, const RgbaColor& start, Vec2 to,
                        const RgbaColor& end);

// Source-over a round glow: `colour` at `centre`, its alpha falling linearly to 0 at `radius`.
void drawRadialGlow(BgraView target, const PlaneMapping& mapping, Vec2 centre, double radius, const RgbaColor& colour);

}  // namespace zividadaz::graphics
