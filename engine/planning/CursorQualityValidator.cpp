#include "engine/planning/CursorQualityValidator.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include <cairo.h>

#include "engine/graphics/CairoHandles.h"
#include "engine/graphics/CairoPath.h"

namespace zividadaz {
namespace {

constexpr int kBitmapSide = 256;
constexpr double kPixelsPerPoint = 3.8;
constexpr double kOffsetX = 56;
constexpr double kOffsetY = 52;
constexpr double kEdgeGradient = 0.08;
constexpr double kHalfToneLow = 0.1;
constexpr double kHalfToneHigh = 0.9;
constexpr double kScaleTolerance = 0.0001;
constexpr double kVerdictStep = 0.25;
constexpr double kMinimumEdgeEnergy = 0.48;
constexpr double kMaximumTransitionRatio = 0.72;

// The grey image is an A8 surface: its one channel, coverage 0 to 255, is the grey level, so a fresh
// surface (Cairo zero-fills it) is black and an opaque fill paints white.
std::optional<CursorSharpnessSample> measure(const graphics::VectorPath& outline, CursorGlyphKind glyph, double scale) {
  const graphics::CairoSurfacePtr surface{cairo_image_surface_create(CAIRO_FORMAT_A8, kBitmapSide, kBitmapSide)};
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return std::nullopt;
  const graphics::CairoContextPtr context{cairo_create(surface.get())};
  if (cairo_status(context.get()) != CAIRO_STATUS_SUCCESS) return std::nullopt;

  // The transform goes into the points rather than the context: a scale of 0 is a degenerate
  // glyph that measures as an empty image, not a Cairo matrix error.
  const double factor = kPixelsPerPoint * scale;
  cairo_set_antialias(context.get(), CAIRO_ANTIALIAS_GOOD);
  cairo_set_fill_rule(context.get(), CAIRO_FILL_RULE_WINDING);
  cairo_set_source_rgba(context.get(), 1, 1, 1, 1);
  graphics::appendPath(context.get(), outline.transformed({factor, factor, kOffsetX, kOffsetY}));
  cairo_fill(context.get());
  if (cairo_status(context.get()) != CAIRO_STATUS_SUCCESS) return std::nullopt;
  cairo_surface_flush(surface.get());

  const unsigned char* pixels = cairo_image_surface_get_data(surface.get());
  if (pixels == nullptr) return std::nullopt;
  const int stride = cairo_image_surface_get_stride(surface.get());
  const auto grey = [&](int x, int y) { return pixels[y * stride + x] / 255.0; };

  // Border pixels lack a neighbour on one side; only the interior is measured.
  std::int64_t edgeCount = 0;
  std::int64_t transitionCount = 0;
  double edgeSum = 0;
  for (int y = 1; y < kBitmapSide - 1; ++y) {
    for (int x = 1; x < kBitmapSide - 1; ++x) {
      const double gx = grey(x + 1, y) - grey(x - 1, y);
      const double gy = grey(x, y + 1) - grey(x, y - 1);
      const double gradient = std::sqrt(gx * gx + gy * gy);
      if (gradient <= kEdgeGradient) continue;
      ++edgeCount;
      edgeSum += gradient;
      const double value = grey(x, y);
      if (value > kHalfToneLow && value < kHalfToneHigh) ++transitionCount;
    }
  }
  if (edgeCount == 0) return CursorSharpnessSample{glyph, scale, 0, 1};
  return CursorSharpnessSample{glyph, scale, edgeSum / static_cast<double>(edgeCount),
                               static_cast<double>(transitionCount) / static_cast<double>(edgeCount)};
}

}  // namespace

double CursorSharpnessReport::minimumEdgeEnergy() const {
  if (samples.empty()) return 0;
  return std::ranges::min(samples, {}, &CursorSharpnessSample::edgeEnergy).edgeEnergy;
}

double CursorSharpnessReport::maximumTransitionRatio() const {
  if (samples.empty()) return 1;
  return std::ranges::max(samples, {}, &CursorSharpnessSample::transitionRatio).transitionRatio;
}

CursorSharpnessReport CursorQualityValidator::analyzeSharpness(CursorGlyphKind glyph, double minScale, double maxScale,
                                                               double step) const {
  CursorSharpnessReport report;
  // An endless bound would never end the walk.
  if (!std::isfinite(minScale) || !std::isfinite(maxScale) || minScale > maxScale || !(step > 0)) return report;
  const graphics::VectorPath outline = CursorGlyph::path(glyph);
  const double last = maxScale + kScaleTolerance;
  for (double scale = minScale; scale <= last;) {
    if (auto sample = measure(outline, glyph, scale)) report.samples.push_back(*sample);
    const double next = scale + step;
    // A step lost to rounding against a large scale would measure the same scale forever.
    if (next == scale) break;
    scale = next;
  }
  return report;
}

CursorSharpnessReport CursorQualityValidator::analyzeDefaultArrowSharpness(double minScale, double maxScale,
                                                                           double step) const {
  return analyzeSharpness(CursorGlyphKind::arrow, minScale, maxScale, step);
}

bool CursorQualityValidator::validateGlyphSharpness(CursorGlyphKind glyph, double minScale, double maxScale) const {
  if (minScale > maxScale) return false;
  const CursorSharpnessReport report = analyzeSharpness(glyph, minScale, maxScale, kVerdictStep);
  return !report.samples.empty() && report.minimumEdgeEnergy() >= kMinimumEdgeEnergy &&
         report.maximumTransitionRatio() <= kMaximumTransitionRatio;
}

bool CursorQualityValidator::validateDefaultArrowSharpness(double minScale, double maxScale) const {
  return validateGlyphSharpness(CursorGlyphKind::arrow, minScale, maxScale);
}

}  // namespace zividadaz
