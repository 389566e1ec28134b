#pragma once

#include "engine/graphics/BgraView.h"
#include "engine/render/overlays/FrameLayout.h"
#include "engine/support/values/Rect2D.h"

namespace zividadaz {

// Where an overlay placed on the framed picture (a y-up rectangle of it) lands in the output, as
// whole output pixels in row order; empty when it covers no whole pixel or is absurdly large.
graphics::PixelRect overlayOutputPixels(const FrameLayout& layout, const Rect2D& framedRect);

// The pixels two rectangles share; empty when none.
graphics::PixelRect pixelIntersection(graphics::PixelRect a, graphics::PixelRect b);

// The framed picture's pixels in the output: overlays are cropped to them.
graphics::PixelRect framedOutputPixels(const FrameLayout& layout);

}  // namespace zividadaz
