#pragma once

#include <optional>

#include "engine/support/values/Rect2D.h"
#include "engine/support/values/Vec2.h"
#include "engine/timeline/styles/CropRegion.h"

namespace zividadaz::app {

// The preview's conversions between three spaces: the view (points, origin top-left, y down), the
// recorded frame (source pixels) and the edit model's normalised frame (0...1, y up for a crop).
// Pure, allocation-free and unrounded; callable from any thread. Nothing fails: unusable sizes fall
// back to 1920 x 1080, empty canvases and pictures give the zero rectangle or the full-frame crop.
struct PreviewGeometry {
  PreviewGeometry() = delete;

  // Stands in for a video size that is not loaded yet or unusable.
  static constexpr Size2D kDefaultSourceSize{1920, 1080};

  // The size when both sides are finite and positive, else the default (one bad side replaces both).
  static Size2D resolvedSourceSize(const std::optional<Size2D>& size);

  // The largest rectangle of the source's aspect ratio centred in `target`; `target` itself when
  // either has no positive area.
  static Rect2D fitRect(const Size2D& sourceSize, const Rect2D& target);

  // Where the picture lies in a canvas shrunk by `inset` on every side (a negative or NaN inset
  // counts as 0); the zero rectangle when nothing is left.
  static Rect2D sourceRect(const Size2D& canvasSize, const std::optional<Size2D>& sourceSize, double inset);

  // The crop as a rectangle in view points over `picture`; zero for a picture without area.
  static Rect2D cropSelectionRect(const CropRegion& crop, const Rect2D& picture);

  // The inverse of `cropSelectionRect`: the selection, each side at least 5 % of the picture and
  // pushed back inside it without changing size, as a clamped region. The full frame for a picture
  // without area.
  static CropRegion cropRegion(const Rect2D& selection, const Rect2D& picture);

  // A coordinate within 0...1 is taken as normalised, any other as source pixels; the result is
  // clamped into 0...1 (NaN gives 0) and y is not flipped.
  static Vec2 normalizedPoint(const Vec2& point, const std::optional<Size2D>& sourceSize);
};

}  // namespace zividadaz::app
