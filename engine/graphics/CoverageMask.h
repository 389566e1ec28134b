#pragma once

#include <cstdint>
#include <vector>

#include "engine/graphics/BgraView.h"

namespace zividadaz::graphics {

// How much of each pixel a shape covers (255 = all of it), over the shape's bounds on a canvas,
// with the fully covered run of each row so a compositor can copy it instead of blending. Built
// once per export (rounded content corners), read by every frame from any thread.
class CoverageMask {
 public:
  // A rectangle [left, right) x [top, bottom) in row-order pixels with elliptical corners of
  // radii `radiusX` across and `radiusY` down (each at most half its side), on a canvas of
  // `canvasWidth` x `canvasHeight`. Edges at fractions of a pixel cover it partly.
  void buildRoundedRect(double left, double top, double right, double bottom, double radiusX, double radiusY,
                        int canvasWidth, int canvasHeight);

  // The pixels the shape touches, inside the canvas.
  PixelRect bounds() const noexcept { return bounds_; }
  // Coverage of canvas row `y` (within the bounds), from the bounds' left edge.
  const std::uint8_t* row(int y) const noexcept {
    return coverage_.data() + static_cast<std::size_t>(y - bounds_.y) * static_cast<std::size_t>(bounds_.width);
  }
  // Canvas columns [fullBegin, fullEnd) of row `y` are covered completely (empty when equal).
  int fullBegin(int y) const noexcept { return full_[static_cast<std::size_t>(y - bounds_.y)].begin; }
  int fullEnd(int y) const noexcept { return full_[static_cast<std::size_t>(y - bounds_.y)].end; }

 private:
  struct Span {
    int begin = 0;
    int end = 0;
  };
  PixelRect bounds_;
  std::vector<std::uint8_t> coverage_;
  std::vector<Span> full_;
};

}  // namespace zividadaz::graphics
