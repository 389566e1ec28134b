#include "engine/render/overlays/CursorSprites.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <span>
#include <string>

#include <cairo.h>

#include "engine/graphics/CairoHandles.h"
#include "engine/graphics/CairoPath.h"
#include "engine/planning/CursorGlyph.h"

namespace zividadaz {

namespace {

// Cairo's ARGB32 is premultiplied and, on the little-endian machines we build for, B, G, R, A in
// memory: the byte order of our frames. Copies rows into an image with our row alignment.
CursorSprite spriteFromSurface(cairo_surface_t* surface) {
  cairo_surface_flush(surface);
  const int width = cairo_image_surface_get_width(surface);
  const int height = cairo_image_surface_get_height(surface);
  const unsigned char* pixels = cairo_image_surface_get_data(surface);
  if (pixels == nullptr || width <= 0 || height <= 0) {
    return nullptr;
  }
  const int stride = cairo_image_surface_get_stride(surface);
  auto image = std::make_shared<graphics::BgraImage>(width, height);
  const graphics::BgraView view = image->view();
  for (int y = 0; y < height; ++y) {
    std::memcpy(view.row(y), pixels + static_cast<std::ptrdiff_t>(y) * stride, static_cast<std::size_t>(width) * 4);
  }
  return image;
}

graphics::CairoSurfacePtr newSurface(int width, int height) {
  graphics::CairoSurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
    return nullptr;
  }
  return surface;
}

struct PngReader {
  std::span<const std::uint8_t> bytes;
  std::size_t offset = 0;
};

cairo_status_t readPng(void* closure, unsigned char* data, unsigned int length) {
  auto* reader = static_cast<PngReader*>(closure);
  if (reader->bytes.size() - reader->offset < length) {
    return CAIRO_STATUS_READ_ERROR;
  }
  std::memcpy(data, reader->bytes.data() + reader->offset, length);
  reader->offset += length;
  return CAIRO_STATUS_SUCCESS;
}

int scaledSide(double pixels, double scale) {
  const double side = std::max(pixels * scale, 1.0);
  if (!std::isfinite(side) || side > kMaxCursorSpriteSide) {
    return 0;
  }
  return std::max(1, static_cast<int>(std::lround(side)));
}

}  // namespace

int vectorCursorSpriteSide(double scale) { return std::max(40, static_cast<int>(std::lround(44 * scale))); }

CursorSprite makeCursorSprite(const CursorAppearance& appearance, double scale) {
  const int width = scaledSide(appearance.pixelSize.x, scale);
  const int height = scaledSide(appearance.pixelSize.y, scale);
  if (width == 0 || height == 0) {
    return nullptr;
  }
  // Cairo allocates the whole picture its header states before it reads a pixel, and draws the
  // stated rows from whatever the data holds.
  const std::span<const std::uint8_t> png = appearance.pngData.span();
  const std::optional<graphics::PictureSize> stated = graphics::pictureSizeOf(png);
  if (!stated || !kCursorPictureBounds.admits(*stated) || !graphics::pictureDataFitsHeader(png)) {
    return nullptr;
  }
  PngReader reader{png};
  const graphics::CairoSurfacePtr decoded(cairo_image_surface_create_from_png_stream(readPng, &reader));
  if (cairo_surface_status(decoded.get()) != CAIRO_STATUS_SUCCESS) {
    return nullptr;
  }
  const int decodedWidth = cairo_image_surface_get_width(decoded.get());
  const int decodedHeight = cairo_image_surface_get_height(decoded.get());
  if (decodedWidth != static_cast<int>(stated->width) || decodedHeight != static_cast<int>(stated->height)) {
    return nullptr;
  }
  const graphics::CairoSurfacePtr target = newSurface(width, height);
  if (!target) {
    return nullptr;
  }
  const graphics::CairoContextPtr context(cairo_create(target.get()));
  cairo_scale(context.get(), static_cast<double>(width) / decodedWidth, static_cast<double>(height) / decodedHeight);
  cairo_set_source_surface(context.get(), decoded.get(), 0, 0);
  cairo_pattern_set_filter(cairo_get_source(context.get()), CAIRO_FILTER_GOOD);
  // Edge pixels repeat outward, so a scaled image keeps solid edges.
  cairo_pattern_set_extend(cairo_get_source(context.get()), CAIRO_EXTEND_PAD);
  cairo_paint(context.get());
  if (cairo_status(context.get()) != CAIRO_STATUS_SUCCESS) {
    return nullptr;
  }
  return spriteFromSurface(target.get());
}

CursorSprite makeCursorSprite(CursorGlyphKind kind, double scale) {
  const int side = vectorCursorSpriteSide(scale);
  if (side > kMaxCursorSpriteSide) {
    return nullptr;
  }
  const graphics::VectorPath outline = CursorGlyph::path(kind);
  const std::optional<graphics::PathBounds> bounds = outline.bounds();
  const graphics::CairoSurfacePtr surface = newSurface(side, side);
  if (!bounds || !surface) {
    return nullptr;
  }
  // Cairo's rows already run downwards like the glyph outlines: no flip.
  const double f = side * 0.76 / std::max(bounds->height(), 1.0);
  const graphics::VectorPath placed = outline.transformed({f, f, 2 - bounds->minX * f, 2 - bounds->minY * f});
  const graphics::CairoContextPtr context(cairo_create(surface.get()));
  cairo_t* cr = context.get();
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_GOOD);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, std::max(1.3 * scale, 1.1));
  graphics::appendPath(cr, placed);
  cairo_set_source_rgba(cr, 0.03, 0.03, 0.03, 0.95);
  cairo_stroke_preserve(cr);
  // The fill goes on after the stroke and covers its inner half.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.98);
  cairo_fill(cr);
  if (cairo_status(cr) != CAIRO_STATUS_SUCCESS) {
    return nullptr;
  }
  return spriteFromSurface(surface.get());
}

CursorSprite cursorSprite(const CursorAppearance& appearance, double sizeMultiplier) {
  thread_local std::string identifier;
  identifier.assign("raster:").append(appearance.identifier);
  return CursorSpriteCache::shared().sprite(identifier, sizeMultiplier, [&appearance](double scale) {
    return makeCursorSprite(appearance, scale);
  });
}

CursorSprite cursorSprite(CursorGlyphKind kind, double sizeMultiplier) {
  thread_local std::string identifier;
  identifier.assign("vector:").append(rawValue(kind));
  return CursorSpriteCache::shared().sprite(identifier, sizeMultiplier,
                                            [kind](double scale) { return makeCursorSprite(kind, scale); });
}

}  // namespace zividadaz
