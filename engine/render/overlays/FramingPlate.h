#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/graphics/BgraView.h"
#include "engine/graphics/CoverageMask.h"
#include "engine/graphics/LoopKind.h"
#include "engine/render/overlays/FrameLayout.h"
#include "engine/timeline/styles/FramingStyle.h"

namespace zividadaz {

// Everything framing draws that does not change from frame to frame, made once per export at
// output size: the background with the content's drop shadow (the plate) and the coverage of the
// content's rounded corners. Each frame's picture is resampled into `contentPixels` and then set
// into the plate by `composite`. Immutable after construction; any number of threads composite
// with it at once.
//
// Without padding there is no background and no shadow: only the corners are rounded, and
// outside them the frame is transparent.
//
// Drawn over the layout's whole stage, so a frame whose window has panned takes its part of it.
class FramingPlate {
 public:
  FramingPlate(const FrameLayout& layout, const FramingStyle& style, const std::filesystem::path& packageRoot);

  // The output pixels the picture must be resampled into before `composite`, in a frame whose
  // window has moved by `pan`.
  graphics::PixelRect contentPixels(FrameLayout::Pan pan = {}) const noexcept;

  // Finishes `frame` (output size, its `contentPixels(pan)` holding the picture): the picture seen
  // through the rounded corners, over the plate. Pixels outside the content come from the plate.
  void composite(graphics::BgraView frame, FrameLayout::Pan pan = {},
                 graphics::LoopKind loop = graphics::LoopKind::vectorised) const;

  // The background with its shadow over the whole stage; empty without padding.
  graphics::ConstBgraView plate() const noexcept { return plate_.view(); }

 private:
  void drawShadow(const FrameLayout& layout, const ShadowStyle& shadow);

  graphics::PixelRect stage_;    // the layout's, in output pixels at rest
  int frameHeight_ = 0;
  graphics::PixelRect content_;  // on the stage
  bool masked_ = false;
  graphics::CoverageMask mask_;
  graphics::BgraImage plate_;
  std::vector<std::uint8_t> clearRow_;  // what shows outside rounded corners without a plate; a frame row
};

}  // namespace zividadaz
