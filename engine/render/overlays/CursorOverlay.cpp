#include "engine/render/overlays/CursorOverlay.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/graphics/CairoHandles.h"
#include "engine/graphics/CairoImageSurface.h"
#include "engine/planning/CursorGlyph.h"
#include "engine/render/overlays/CursorSprites.h"
#include "engine/render/overlays/FrameGeometry.h"

namespace zividadaz {

namespace {

struct Colour {
  double red;
  double green;
  double blue;
  double alpha;
};

Rect2D cropRectOn(const Rect2D& extent, const CropRegion& crop) {
  return {extent.x + extent.width * crop.x, extent.y + extent.height * crop.y,
          std::max(extent.width * crop.width, 1.0), std::max(extent.height * crop.height, 1.0)};
}

bool isNormalised(Vec2 point) { return point.x >= 0 && point.x <= 1 && point.y >= 0 && point.y <= 1; }

Vec2 mapPointWith(Vec2 point, const Rect2D& extent, const CameraTransform& camera, const Rect2D& cropRect,
                  const Rect2D& visible) {
  const Vec2 p = isNormalised(point) ? Vec2{extent.x + point.x * extent.width, extent.y + point.y * extent.height}
                                     : point;
  const Vec2 focus = resolvedCameraFocus(camera.center, extent);
  // The picture's zoom leaves it alone at or below the no-zoom scale; the cursor follows it.
  const double k = camera.scale > kNoZoomScale && std::isfinite(camera.scale) ? camera.scale : 1;
  const Vec2 zoomed{focus.x + (p.x - focus.x) * k, focus.y + (p.y - focus.y) * k};
  const double u = std::clamp((zoomed.x - cropRect.x) / cropRect.width, 0.0, 1.0);
  const double v = std::clamp((zoomed.y - cropRect.y) / cropRect.height, 0.0, 1.0);
  return {visible.x + u * visible.width, visible.y + v * visible.height};
}

// Cairo patterns premultiply after interpolating straight components, like the gradients they
// stand in for. Painted only over the outer circle's box: beyond it the gradient is transparent.
void radialGradient(cairo_t* cr, Vec2 centre, double radius0, double radius1, const Colour& inner,
                    const Colour& outer) {
  const graphics::CairoPatternPtr pattern(
      cairo_pattern_create_radial(centre.x, centre.y, radius0, centre.x, centre.y, radius1));
  if (cairo_pattern_status(pattern.get()) != CAIRO_STATUS_SUCCESS) {
    return;
  }
  cairo_pattern_add_color_stop_rgba(pattern.get(), 0, inner.red, inner.green, inner.blue, inner.alpha);
  cairo_pattern_add_color_stop_rgba(pattern.get(), 1, outer.red, outer.green, outer.blue, outer.alpha);
  cairo_pattern_set_extend(pattern.get(), CAIRO_EXTEND_PAD);
  const double reach = std::max(radius0, radius1) + 1;
  cairo_rectangle(cr, centre.x - reach, centre.y - reach, 2 * reach, 2 * reach);
  cairo_set_source(cr, pattern.get());
  cairo_fill(cr);
}

// A circle stroked between radii `inner` and `outer`.
void ring(cairo_t* cr, Vec2 centre, double inner, double outer, const Colour& colour) {
  const double q = std::max(outer, inner + 0.5);
  const double width = std::max(q - inner, 1.0);
  const double radius = std::max(inner + width * 0.5, 0.5);
  cairo_new_path(cr);
  cairo_arc(cr, centre.x, centre.y, radius, 0, 2 * std::numbers::pi);
  cairo_set_line_width(cr, width);
  cairo_set_source_rgba(cr, colour.red, colour.green, colour.blue, colour.alpha);
  cairo_stroke(cr);
}

// Shadow then body of a sprite whose lower-left corner goes to `corner` (y-up user space).
void drawSprite(cairo_t* cr, const graphics::BgraImage& sprite, Vec2 corner, Vec2 shadowShift,
                double shadowAlpha, double opacity) {
  const graphics::CairoSurfacePtr surface = graphics::readOnlyCairoSurfaceFor(sprite.view());
  if (!surface) {
    return;
  }
  const auto place = [&](Vec2 at) {
    // The sprite's rows run downwards; user space runs upwards: flip about its top edge.
    cairo_translate(cr, at.x, at.y + sprite.height());
    cairo_scale(cr, 1, -1);
  };
  cairo_save(cr);
  place({corner.x + shadowShift.x, corner.y + shadowShift.y});
  cairo_set_source_rgba(cr, 0, 0, 0, shadowAlpha * opacity);
  cairo_mask_surface(cr, surface.get(), 0, 0);
  cairo_restore(cr);

  cairo_save(cr);
  place(corner);
  cairo_set_source_surface(cr, surface.get(), 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
  if (opacity >= 0.999) {
    cairo_paint(cr);
  } else {
    cairo_paint_with_alpha(cr, std::clamp(opacity, 0.0, 1.0));
  }
  cairo_restore(cr);
}

}  // namespace

Vec2 mapCursorPoint(Vec2 point, const Rect2D& extent, const CameraTransform& camera, const CropRegion& crop,
                    const FramingStyle& framing) {
  return mapPointWith(point, extent, camera, cropRectOn(extent, crop), visibleContentRect(extent, framing));
}

double cursorBaseRadius(double sizeMultiplier) { return std::max(5.5 * sizeMultiplier, 3.0); }

CursorRingRadii clickRingRadii(double r, double highlightProgress) {
  const double growth = 1 + 1.1 * (1 - highlightProgress);
  return {r * (1 + 0.45 * growth), r * (1.8 + 1.2 * growth)};
}

CursorOverlay::CursorOverlay(const FrameLayout& layout, const CropRegion& crop, const FramingStyle& framing)
    : layout_(layout),
      cropRect_(cropRectOn(layout.framed, crop)),
      visibleRect_(visibleContentRect(layout.framed, framing)) {}

Vec2 CursorOverlay::mapPoint(Vec2 point, const CameraTransform& camera) const {
  return mapPointWith(point, layout_.framed, camera, cropRect_, visibleRect_);
}

void CursorOverlay::draw(graphics::BgraView frame, const CursorFrameState& state, const CameraTransform& camera,
                         FrameLayout::Pan pan) const {
  if (frame.data == nullptr || frame.width != layout_.outputWidth || frame.height != layout_.outputHeight) {
    return;
  }
  const bool hasTrail = !state.trailPoints.empty() && state.trailPoints.size() == state.trailOpacities.size();
  const double opacity = std::clamp(std::isnan(state.opacity) ? 0.0 : state.opacity, 0.0, 1.0);
  const bool drawsCursor = state.visible && opacity > 0.01;
  if (!hasTrail && !drawsCursor) {
    return;
  }
  const graphics::CairoSurfacePtr surface = graphics::cairoSurfaceFor(frame);
  if (!surface) {
    return;
  }
  const graphics::CairoContextPtr context(cairo_create(surface.get()));
  cairo_t* cr = context.get();
  // Everything below is drawn in the framed picture's y-up pixels.
  const FrameLayout view = layout_.panned(pan);
  const graphics::AxisMap x = view.outputXFromFramed();
  const graphics::AxisMap y = view.outputRowFromFramed();
  cairo_matrix_t framedToOutput;
  cairo_matrix_init(&framedToOutput, x.scale, 0, 0, y.scale, x.offset, y.offset);
  cairo_set_matrix(cr, &framedToOutput);

  if (hasTrail) {
    drawTrail(cr, state, camera);
  }
  if (drawsCursor) {
    const double r = cursorBaseRadius(state.sizeMultiplier);
    if (state.bodyVisible) {
      drawBody(cr, state, mapPoint(state.position, camera), r, opacity);
    }
    drawHighlight(cr, state, camera, r, opacity);
  }
  cairo_surface_flush(surface.get());
}

void CursorOverlay::drawTrail(cairo_t* cr, const CursorFrameState& state, const CameraTransform& camera) const {
  const std::size_t n = std::min(state.trailPoints.size(), state.trailOpacities.size());
  const bool touch = state.bodyStyle == CursorBodyStyle::touch;
  const double bodyFactor = touch ? 1.45 : 1.0;
  for (std::size_t i = 0; i < n; ++i) {
    const double t = n == 1 ? 1.0 : static_cast<double>(i) / static_cast<double>(n - 1);
    const double a = state.trailOpacities[i] * (0.35 + 0.65 * t);
    if (!(a >= 0.01)) {
      continue;
    }
    const double alpha = 0.5 * std::min(a, 1.0);
    const double radius0 = std::max(bodyFactor * (0.8 + 1.8 * t) * state.sizeMultiplier, 0.8);
    const double radius1 = (t + 1.7) * radius0;
    const Colour inner = touch ? Colour{1, 1, 1, alpha} : Colour{0.4 + 0.35 * t, 0.75 + 0.2 * t, 1.0, alpha};
    const Colour outer = touch ? Colour{1, 1, 1, 0} : Colour{0.35, 0.72, 1.0, 0};
    radialGradient(cr, mapPoint(state.trailPoints[i], camera), radius0, radius1, inner, outer);
  }
}

void CursorOverlay::drawBody(cairo_t* cr, const CursorFrameState& state, Vec2 at, double r, double opacity) const {
  if (state.bodyStyle == CursorBodyStyle::touch) {
    radialGradient(cr, at, 0.2 * r, 1.35 * r, {1, 1, 1, 0.98 * opacity}, {0.28, 0.74, 1.0, 0});
    ring(cr, at, 0.9 * r, 1.45 * r, {1, 1, 1, 0.62 * opacity});
    return;
  }
  // Sprites are made at most 4x and at least half size; the hot spot follows the true size.
  const double spriteScale = std::clamp(state.sizeMultiplier, 0.5, 4.0);
  if (state.appearance) {
    if (const CursorSprite sprite = cursorSprite(*state.appearance, spriteScale)) {
      const Vec2 corner{at.x - state.appearance->hotSpot.x * state.sizeMultiplier,
                        at.y - state.appearance->hotSpot.y * state.sizeMultiplier};
      drawSprite(cr, *sprite, corner, {1.6, -1.2}, 0.34, opacity);
      return;
    }
  }
  if (const CursorSprite sprite = cursorSprite(state.glyph, spriteScale)) {
    const double height = sprite->height();
    const Vec2 corner = CursorGlyph::usesTopLeftTipHotspot(state.glyph)
                            ? Vec2{at.x - 1, at.y - std::max(height - 1, 1.0)}
                            : Vec2{at.x - sprite->width() / 2.0, at.y - height / 2};
    drawSprite(cr, *sprite, corner, {1.4, -1.0}, 0.36, opacity);
    return;
  }
  radialGradient(cr, at, 0.35 * r, r, {1, 1, 1, 0.95 * opacity}, {1, 1, 1, 0});
}

void CursorOverlay::drawHighlight(cairo_t* cr, const CursorFrameState& state, const CameraTransform& camera,
                                  double r, double opacity) const {
  if (state.highlight == ClickHighlightStyle::none) {
    return;
  }
  const double strength = std::clamp(opacity * state.highlightProgress * state.highlightIntensity, 0.0, 1.0);
  if (!(strength > 0)) {
    return;
  }
  const Vec2 at = mapPoint(state.highlightPosition, camera);
  const double growth = 1 + 1.1 * (1 - state.highlightProgress);
  if (state.highlight == ClickHighlightStyle::ring) {
    const CursorRingRadii radii = clickRingRadii(r, state.highlightProgress);
    ring(cr, at, radii.inner, radii.outer, {0.28, 0.74, 1.0, 0.88 * strength});
  } else {
    radialGradient(cr, at, r * (0.35 + 0.25 * growth), r * (2.1 + 1.8 * growth), {0.28, 0.74, 1.0, 0.55 * strength},
                   {0.3, 0.72, 1.0, 0});
  }
}

}  // namespace zividadaz
