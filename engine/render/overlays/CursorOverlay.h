#pragma once

#include <cairo.h>

#include "engine/graphics/BgraView.h"
#include "engine/planning/CameraTransform.h"
#include "engine/planning/CursorFrameState.h"
#include "engine/render/overlays/FrameLayout.h"
#include "engine/support/values/Rect2D.h"
#include "engine/support/values/Vec2.h"
#include "engine/timeline/styles/CropRegion.h"
#include "engine/timeline/styles/FramingStyle.h"

namespace zividadaz {

// Where a cursor point lands on the framed picture whose y-up extent is `extent`: a point with
// both components in 0...1 is a fraction of the extent (else a pixel point), carried through the
// camera's zoom, the crop (a point outside it sticks to its edge) and the framing's visible
// content rectangle.
Vec2 mapCursorPoint(Vec2 point, const Rect2D& extent, const CameraTransform& camera, const CropRegion& crop,
                    const FramingStyle& framing);

// The size every drawn cursor element scales with, in framed pixels: max(5.5 x multiplier, 3).
double cursorBaseRadius(double sizeMultiplier);

// The click ring's inner and outer radii for base radius `r` and the highlight's progress (1 at
// the click): it grows by 1.1 x (1 - progress).
struct CursorRingRadii {
  double inner = 0;
  double outer = 0;
};
CursorRingRadii clickRingRadii(double r, double highlightProgress);

// The synthetic cursor of an export: trail, body with its shadow, and click highlight, drawn
// with Cairo straight into output frames. Sizes are framed-picture pixels and never follow the
// camera zoom; the framed-to-output map of the layout scales them, so nothing is resampled.
// Built once per export; immutable, so every render worker draws with the same one. Sprites come
// from the shared sprite cache.
class CursorOverlay {
 public:
  CursorOverlay(const FrameLayout& layout, const CropRegion& crop, const FramingStyle& framing);

  // Draws the cursor of `state` seen by `camera` over `frame`, which has the layout's output
  // size (a frame of another size is left alone) and its window moved by `pan`.
  void draw(graphics::BgraView frame, const CursorFrameState& state, const CameraTransform& camera,
            FrameLayout::Pan pan = {}) const;

  // `mapCursorPoint` on the layout's framed picture.
  Vec2 mapPoint(Vec2 point, const CameraTransform& camera) const;

 private:
  void drawTrail(cairo_t* cr, const CursorFrameState& state, const CameraTransform& camera) const;
  void drawBody(cairo_t* cr, const CursorFrameState& state, Vec2 at, double r, double opacity) const;
  void drawHighlight(cairo_t* cr, const CursorFrameState& state, const CameraTransform& camera, double r,
                     double opacity) const;

  FrameLayout layout_;
  Rect2D cropRect_;     // on the framed extent
  Rect2D visibleRect_;  // where framing shows the content
};

}  // namespace zividadaz
