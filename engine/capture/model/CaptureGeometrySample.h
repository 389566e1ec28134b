#pragma once

#include <cstddef>
#include <functional>

#include "engine/support/values/Rect2D.h"
#include "engine/support/values/Vec2.h"

namespace zividadaz {

// Where a captured window's content was at one instant, recorded during a window recording so
// that input positions can be mapped into the picture even while the window moves.
struct CaptureGeometrySample {
  // Wall-clock seconds since 1970 at which the sample was made.
  double timestamp = 0;
  // Where the content lay on the screen, in screen points.
  Rect2D screenRect{};
  // The part of the captured frame that the content fills.
  Rect2D contentRect{};
  // Pixels per point of the content.
  double scaleFactor = 1;
  // Width and height of the captured frame in pixels.
  Size2D surfaceSizePixels{};

  // `fields` made usable: a non-finite time becomes 0, both rectangles standardised, a
  // non-finite scale becomes 1, and a surface side that is not finite and positive becomes 0.
  static CaptureGeometrySample make(CaptureGeometrySample fields);

  friend bool operator==(const CaptureGeometrySample&, const CaptureGeometrySample&) = default;
};

}  // namespace zividadaz

template <>
struct std::hash<zividadaz::CaptureGeometrySample> {
  std::size_t operator()(const zividadaz::CaptureGeometrySample& sample) const noexcept {
    return zividadaz::Hasher()
        .add(sample.timestamp)
        .addHashable(sample.screenRect)
        .addHashable(sample.contentRect)
        .add(sample.scaleFactor)
        .addHashable(sample.surfaceSizePixels)
        .value();
  }
};
