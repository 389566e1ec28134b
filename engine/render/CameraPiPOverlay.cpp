#include "engine/render/CameraPiPOverlay.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <cairo.h>

#include "engine/graphics/BoxBlur.h"
#include "engine/graphics/CairoImageSurface.h"
#include "engine/render/FrameGeometry.h"

namespace zividadaz {

namespace {

// A rectangle of output pixels in row order, from a y-up rectangle of the framed picture.
struct OutputRect {
  double left = 0;
  double top = 0;
  double width = 0;
  double height = 0;
  friend bool operator==(const OutputRect&, const OutputRect&) = default;
};

void roundedRectPath(cairo_t* cr, const OutputRect& r, double radius) {
  const double k = std::clamp(radius, 0.0, std::min(r.width, r.height) / 2);
  cairo_new_sub_path(cr);
  if (k <= 0) {
    cairo_rectangle(cr, r.left, r.top, r.width, r.height);
    return;
  }
  constexpr double kQuarter = std::numbers::pi / 2;
  cairo_arc(cr, r.left + r.width - k, r.top + k, k, -kQuarter, 0);
  cairo_arc(cr, r.left + r.width - k, r.top + r.height - k, k, 0, kQuarter);
  cairo_arc(cr, r.left + k, r.top + r.height - k, k, kQuarter, 2 * kQuarter);
  cairo_arc(cr, r.left + k, r.top + k, k, 2 * kQuarter, 3 * kQuarter);
  cairo_close_path(cr);
}

// Draws with `paint` into a transparent layer the size of `target`, blurs it (the blur radius
// stands for a Gaussian's standard deviation) and lays it over `target`.
template <typename Paint>
void blurredLayerOver(graphics::BgraView target, cairo_t* targetContext, double sigma, Paint paint) {
  graphics::BgraImage layer(target.width, target.height);
  layer.clear();
  const graphics::CairoSurfacePtr surface = graphics::cairoSurfaceFor(layer.view());
  if (!surface) {
    return;
  }
  {
    const graphics::CairoContextPtr context(cairo_create(surface.get()));
    paint(context.get());
  }
  cairo_surface_flush(surface.get());
  graphics::boxBlurPremultiplied(layer.view(), sigma, sigma, graphics::BlurEdges::transparent);
  cairo_surface_mark_dirty(surface.get());
  cairo_set_source_surface(targetContext, surface.get(), 0, 0);
  cairo_paint(targetContext);
}

}  // namespace

CameraPlateShape cameraPlateShape(const Rect2D& rect, double cornerRadius) {
  const double dx = rect.width * 0.06;
  const double dy = rect.height * 0.06;
  return {{rect.x - dx, rect.y - dy, rect.width + 2 * dx, rect.height + 2 * dy},
          std::min(rect.width, rect.height) * 0.08 + cornerRadius};
}

// The shadow and backdrop of one tile rectangle, over the pixels around it.
struct CameraPiPOverlay::Decor {
  OutputRect tile;
  double radius = 0;
  graphics::PixelRect region;  // of the output frame
  graphics::BgraImage pixels;  // `region`-sized
};

CameraPiPOverlay::CameraPiPOverlay(const FrameLayout& layout, CameraCompositeContext context)
    : layout_(layout), context_(std::move(context)) {}

Rect2D CameraPiPOverlay::tileRect(const CameraTransform& camera) const {
  return resolver_.rect(layout_.framed, context_.style, camera);
}

void CameraPiPOverlay::draw(graphics::BgraView frame, double sourceSeconds, const CameraTransform& camera) const {
  if (!context_.style.enabled || !context_.sampler) {
    return;
  }
  const auto sample = context_.sampler->sample(cameraTimeSeconds(context_, sourceSeconds));
  if (!sample || sample->image.empty()) {
    return;
  }
  const media::VideoFrame& image = sample->image;
  drawTile(frame, {image.data(), image.width(), image.height(), image.stride()}, camera);
}

std::shared_ptr<const CameraPiPOverlay::Decor> CameraPiPOverlay::decorFor(const Rect2D& framedRect,
                                                                          double radius) const {
  const graphics::AxisMap x = layout_.outputXFromFramed();
  const graphics::AxisMap y = layout_.outputRowFromFramed();
  const double scale = layout_.outputScaleX;
  const OutputRect tile{x.apply(framedRect.x), y.apply(framedRect.maxY()), framedRect.width * scale,
                        framedRect.height * scale};
  const double outputRadius = radius * scale;
  {
    const std::lock_guard lock(mutex_);
    for (const auto& decor : decors_) {
      if (decor->tile == tile && decor->radius == outputRadius) {
        return decor;
      }
    }
  }

  auto decor = std::make_shared<Decor>();
  decor->tile = tile;
  decor->radius = outputRadius;
  // Room for the plate or glow around the tile and three standard deviations of each blur.
  const double shorter = std::min(tile.width, tile.height);
  const double margin = std::ceil(0.06 * std::max(tile.width, tile.height) + 0.92 * shorter + 40 * scale) + 2;
  const int left = std::max(0, static_cast<int>(std::floor(tile.left - margin)));
  const int top = std::max(0, static_cast<int>(std::floor(tile.top - margin)));
  const int right = std::min(layout_.outputWidth, static_cast<int>(std::ceil(tile.left + tile.width + margin)));
  const int bottom = std::min(layout_.outputHeight, static_cast<int>(std::ceil(tile.top + tile.height + margin)));
  decor->region = {left, top, right - left, bottom - top};
  if (!decor->region.empty()) {
    decor->pixels.resize(decor->region.width, decor->region.height);
    decor->pixels.clear();
    const graphics::CairoSurfacePtr surface = graphics::cairoSurfaceFor(decor->pixels.view());
    if (surface) {
      const graphics::CairoContextPtr context(cairo_create(surface.get()));
      cairo_t* cr = context.get();
      // Region coordinates: the tile relative to the region's corner.
      const OutputRect local{tile.left - left, tile.top - top, tile.width, tile.height};
      const CameraPiPStyle& style = context_.style;
      if (style.backgroundTreatment == CameraPiPBackgroundTreatment::plate) {
        const CameraPlateShape plate = cameraPlateShape(framedRect, radius);
        const OutputRect plateRect{x.apply(plate.rect.x) - left, y.apply(plate.rect.maxY()) - top,
                                   plate.rect.width * scale, plate.rect.height * scale};
        blurredLayerOver(decor->pixels.view(), cr, 12 * scale, [&](cairo_t* layer) {
          roundedRectPath(layer, plateRect, plate.cornerRadius * scale);
          cairo_set_source_rgba(layer, 0.04, 0.05, 0.09, 0.54);
          cairo_fill(layer);
        });
      } else if (style.backgroundTreatment == CameraPiPBackgroundTreatment::glow) {
        blurredLayerOver(decor->pixels.view(), cr, 10 * scale, [&](cairo_t* layer) {
          const double cx = local.left + local.width / 2;
          const double cy = local.top + local.height / 2;
          const graphics::CairoPatternPtr glow(
              cairo_pattern_create_radial(cx, cy, shorter * 0.18, cx, cy, shorter * 0.92));
          cairo_pattern_add_color_stop_rgba(glow.get(), 0, 0.28, 0.74, 1.0, 0.26);
          cairo_pattern_add_color_stop_rgba(glow.get(), 1, 0.28, 0.74, 1.0, 0);
          cairo_set_source(layer, glow.get());
          cairo_paint(layer);
        });
      }
      // The tile's silhouette, 3 pixels down.
      blurredLayerOver(decor->pixels.view(), cr, 8 * scale, [&](cairo_t* layer) {
        roundedRectPath(layer, {local.left, local.top + 3 * scale, local.width, local.height}, outputRadius);
        cairo_set_source_rgba(layer, 0, 0, 0, std::clamp(style.shadowOpacity, 0.0, 1.0));
        cairo_fill(layer);
      });
    }
  }

  const std::lock_guard lock(mutex_);
  // A focus-aware tile glides with the camera; rectangles of an export repeat, so a small bound
  // that starts over when full keeps the common cases cached.
  if (decors_.size() >= kDecorCapacity) {
    decors_.clear();
  }
  decors_.push_back(decor);
  return decor;
}

void CameraPiPOverlay::drawTile(graphics::BgraView frame, graphics::ConstBgraView picture,
                                const CameraTransform& camera) const {
  if (!context_.style.enabled || picture.empty() || frame.width != layout_.outputWidth ||
      frame.height != layout_.outputHeight) {
    return;
  }
  const Rect2D rect = tileRect(camera);
  if (!(rect.width > 1) || !(rect.height > 1)) {
    return;
  }
  const double radius = resolver_.cornerRadius(rect, context_.style);
  const std::shared_ptr<const Decor> decor = decorFor(rect, radius);
  const graphics::CairoSurfacePtr target = graphics::cairoSurfaceFor(frame);
  const graphics::CairoSurfacePtr source = graphics::readOnlyCairoSurfaceFor(picture);
  if (!target || !source) {
    return;
  }
  const graphics::CairoContextPtr context(cairo_create(target.get()));
  cairo_t* cr = context.get();
  if (!decor->region.empty()) {
    const graphics::CairoSurfacePtr decorSurface = graphics::readOnlyCairoSurfaceFor(decor->pixels.view());
    if (decorSurface) {
      cairo_set_source_surface(cr, decorSurface.get(), decor->region.x, decor->region.y);
      cairo_paint(cr);
    }
  }
  // The picture fitted into the tile, centred, the rest of the tile showing its edge pixels.
  const OutputRect& tile = decor->tile;
  const Rect2D fitted =
      aspectFitRect({static_cast<double>(picture.width), static_cast<double>(picture.height)},
                    {tile.left, tile.top, tile.width, tile.height});
  cairo_save(cr);
  roundedRectPath(cr, tile, decor->radius);
  cairo_clip(cr);
  cairo_translate(cr, fitted.x, fitted.y);
  cairo_scale(cr, fitted.width / picture.width, fitted.height / picture.height);
  cairo_set_source_surface(cr, source.get(), 0, 0);
  cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
  cairo_paint(cr);
  cairo_restore(cr);
  if (context_.style.borderOpacity > 0.01) {
    roundedRectPath(cr, tile, decor->radius);
    cairo_set_source_rgba(cr, 1, 1, 1, std::min(context_.style.borderOpacity, 1.0) * 0.22);
    cairo_fill(cr);
  }
  cairo_surface_flush(target.get());
}

}  // namespace zividadaz
