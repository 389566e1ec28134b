#include "engine/render/overlays/CameraPiPOverlay.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <cairo.h>

#include "engine/graphics/BoxBlur.h"
#include "engine/graphics/PixelBlend.h"
#include "engine/graphics/SeparableResampler.h"
#include "engine/graphics/CairoImageSurface.h"
#include "engine/graphics/CairoPath.h"
#include "engine/graphics/CoverageMask.h"
#include "engine/render/overlays/FrameGeometry.h"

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
  graphics::CoverageMask shape;  // the tile's rounded outline on the output frame
};

// The resample filters that fit camera pictures of one size into one tile: building them costs
// about as much as using them, and the pair repeats for every frame the tile stays put.
struct CameraPiPOverlay::TileFilter {
  int pictureWidth = 0;
  int pictureHeight = 0;
  OutputRect tile;
  graphics::PixelRect bounds;
  graphics::TapTable x;
  graphics::TapTable y;
};

CameraPiPOverlay::CameraPiPOverlay(const FrameLayout& layout, CameraCompositeContext context)
    : layout_(layout), context_(std::move(context)) {}

Rect2D CameraPiPOverlay::tileRect(const CameraTransform& camera, FrameLayout::Pan pan) const {
  if (layout_.window == layout_.framed) return resolver_.rect(layout_.framed, context_.style, camera);
  // The focus as the output's frame shows it.
  return resolver_.rect(layout_.window, context_.style, {layout_.focusInOutput(camera, pan), camera.scale});
}

void CameraPiPOverlay::draw(graphics::BgraView frame, double sourceSeconds, const CameraTransform& camera,
                            FrameLayout::Pan pan) const {
  if (!context_.style.enabled || !context_.sampler) {
    return;
  }
  const auto sample = context_.sampler->sample(cameraTimeSeconds(context_, sourceSeconds));
  if (!sample || sample->image.empty()) {
    return;
  }
  const media::VideoFrame& image = sample->image;
  drawTile(frame, {image.data(), image.width(), image.height(), image.stride()}, camera, pan);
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
  // Room for what the treatment draws around the tile and three standard deviations of its blur.
  const double shorter = std::min(tile.width, tile.height);
  double marginX = 27 * scale;  // the shadow: 3 pixels down, blurred by 8
  double marginY = 27 * scale;
  if (context_.style.backgroundTreatment == CameraPiPBackgroundTreatment::plate) {
    marginX = std::max(marginX, 0.06 * tile.width + 36 * scale);
    marginY = std::max(marginY, 0.06 * tile.height + 36 * scale);
  } else if (context_.style.backgroundTreatment == CameraPiPBackgroundTreatment::glow) {
    marginX = std::max(marginX, std::max(0.0, 0.92 * shorter - tile.width / 2) + 30 * scale);
    marginY = std::max(marginY, std::max(0.0, 0.92 * shorter - tile.height / 2) + 30 * scale);
  }
  marginX = std::ceil(marginX) + 1;
  marginY = std::ceil(marginY) + 1;
  const int left = std::max(0, static_cast<int>(std::floor(tile.left - marginX)));
  const int top = std::max(0, static_cast<int>(std::floor(tile.top - marginY)));
  const int right = std::min(layout_.outputWidth, static_cast<int>(std::ceil(tile.left + tile.width + marginX)));
  const int bottom = std::min(layout_.outputHeight, static_cast<int>(std::ceil(tile.top + tile.height + marginY)));
  decor->region = {left, top, right - left, bottom - top};
  decor->shape.buildRoundedRect(tile.left, tile.top, tile.left + tile.width, tile.top + tile.height, outputRadius,
                                outputRadius, layout_.outputWidth, layout_.outputHeight);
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
          const double plateRadius = plate.cornerRadius * scale;
          graphics::appendRoundedRect(layer, plateRect.left, plateRect.top, plateRect.width, plateRect.height,
                                      plateRadius, plateRadius);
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
        graphics::appendRoundedRect(layer, local.left, local.top + 3 * scale, local.width, local.height, outputRadius,
                                    outputRadius);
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

std::shared_ptr<const CameraPiPOverlay::TileFilter> CameraPiPOverlay::filterFor(const Decor& decor, int pictureWidth,
                                                                                 int pictureHeight) const {
  const graphics::PixelRect bounds = decor.shape.bounds();
  const auto matches = [&](const TileFilter& filter) {
    return filter.pictureWidth == pictureWidth && filter.pictureHeight == pictureHeight && filter.tile == decor.tile &&
           filter.bounds == bounds;
  };
  {
    const std::lock_guard lock(mutex_);
    for (const auto& filter : filters_) {
      if (matches(*filter)) {
        return filter;
      }
    }
  }

  auto filter = std::make_shared<TileFilter>();
  filter->pictureWidth = pictureWidth;
  filter->pictureHeight = pictureHeight;
  filter->tile = decor.tile;
  filter->bounds = bounds;
  // The picture fitted into the tile, centred; the rest of the tile repeats its edge pixels.
  const OutputRect& tile = decor.tile;
  const Rect2D fitted = aspectFitRect({static_cast<double>(pictureWidth), static_cast<double>(pictureHeight)},
                                      {tile.left, tile.top, tile.width, tile.height});
  const double sx = pictureWidth / fitted.width;
  const double sy = pictureHeight / fitted.height;
  filter->x.build({{sx, (bounds.x - fitted.x) * sx}, 0, static_cast<double>(pictureWidth)}, pictureWidth, 0,
                  bounds.width);
  filter->y.build({{sy, (bounds.y - fitted.y) * sy}, 0, static_cast<double>(pictureHeight)}, pictureHeight, 0,
                  bounds.height);

  const std::lock_guard lock(mutex_);
  if (filters_.size() >= kDecorCapacity) {
    filters_.clear();
  }
  filters_.push_back(filter);
  return filter;
}

void CameraPiPOverlay::drawTile(graphics::BgraView frame, graphics::ConstBgraView picture,
                                const CameraTransform& camera, FrameLayout::Pan pan) const {
  if (!context_.style.enabled || picture.empty() || frame.width != layout_.outputWidth ||
      frame.height != layout_.outputHeight) {
    return;
  }
  const Rect2D rect = tileRect(camera, pan);
  if (!(rect.width > 1) || !(rect.height > 1)) {
    return;
  }
  const double radius = resolver_.cornerRadius(rect, context_.style);
  const std::shared_ptr<const Decor> decor = decorFor(rect, radius);
  const graphics::CairoSurfacePtr target = graphics::cairoSurfaceFor(frame);
  if (!target) {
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
  cairo_surface_flush(target.get());
  drawPicture(frame, picture, *decor);
}

void CameraPiPOverlay::drawPicture(graphics::BgraView frame, graphics::ConstBgraView picture, const Decor& decor) const {
  const graphics::PixelRect bounds = decor.shape.bounds();
  if (bounds.empty()) {
    return;
  }
  // Per-thread scratch: once warm, a frame's tile allocates nothing.
  thread_local graphics::BgraImage tilePixels;
  thread_local std::vector<std::uint8_t> resampledRows;
  tilePixels.resize(bounds.width, bounds.height);
  const std::shared_ptr<const TileFilter> filter = filterFor(decor, picture.width, picture.height);
  graphics::resample(picture, tilePixels.view(), {0, 0, bounds.width, bounds.height}, filter->x, filter->y,
                     resampledRows);

  const double wash = context_.style.borderOpacity > 0.01 ? std::min(context_.style.borderOpacity, 1.0) * 0.22 : 0;
  // White at the wash's alpha over the picture: every channel scaled by (1 - wash), plus white's
  // share (which cannot overflow a byte).
  const auto keep = static_cast<std::uint16_t>(std::lround((1 - wash) * 256));
  const auto white = static_cast<std::uint8_t>(std::lround(255 * (1 - keep / 256.0)));
  const graphics::BgraView pixels = tilePixels.view();
  for (int row = 0; row < bounds.height; ++row) {
    std::uint8_t* tileRow = pixels.row(row);
    if (keep < 256) {
      graphics::scaleAndLiftRow(tileRow, bounds.width, keep, white);
    }
    // Fully covered runs are copied; only the rounded edges are blended.
    const int y = bounds.y + row;
    std::uint8_t* frameRow = frame.row(y);
    const std::uint8_t* coverage = decor.shape.row(y);
    int fullBegin = std::clamp(decor.shape.fullBegin(y), bounds.x, bounds.x + bounds.width);
    int fullEnd = std::clamp(decor.shape.fullEnd(y), fullBegin, bounds.x + bounds.width);
    if (fullEnd == fullBegin) {
      fullBegin = fullEnd = bounds.x + bounds.width;
    }
    const auto blend = [&](int from, int to) {
      if (to <= from) {
        return;
      }
      std::uint8_t* top = tileRow + static_cast<std::ptrdiff_t>(from - bounds.x) * 4;
      std::uint8_t* under = frameRow + static_cast<std::ptrdiff_t>(from) * 4;
      graphics::coverageOverRow(top, coverage + (from - bounds.x), under, to - from);
      std::memcpy(under, top, static_cast<std::size_t>(to - from) * 4);
    };
    blend(bounds.x, fullBegin);
    std::memcpy(frameRow + static_cast<std::ptrdiff_t>(fullBegin) * 4,
                tileRow + static_cast<std::ptrdiff_t>(fullBegin - bounds.x) * 4,
                static_cast<std::size_t>(fullEnd - fullBegin) * 4);
    blend(fullEnd, bounds.x + bounds.width);
  }
}

}  // namespace zividadaz
