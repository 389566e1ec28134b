#pragma once

#include <filesystem>
#include <string_view>

#include "engine/graphics/BgraView.h"
#include "engine/render/overlays/FrameLayout.h"
#include "engine/support/values/Rect2D.h"
#include "engine/support/values/Vec2.h"
#include "engine/timeline/styles/WatermarkStyle.h"

namespace zividadaz {

// The project's watermark, a short text or a picture, placed in a corner or the centre of the
// output's own frame (not the content inside the framing, nor the framed picture at the source's
// shape, which an output of another aspect shows only in part) and laid over every exported
// frame last. The mark and its shadow do not change from frame to frame, so they are set once per
// export at output size; drawing is then one blend. Immutable after construction: any number of
// render threads draw with one overlay at once.
//
// Nothing about it fails loudly: an empty text, an unreadable picture, a picture path that leaves
// the package or a degenerate placement leaves every frame as it is.
class WatermarkOverlay {
 public:
  static constexpr double kLeastOpacity = 0.01;  // at or below it nothing is drawn

  WatermarkOverlay(const WatermarkStyle& style, const FrameLayout& layout, const std::filesystem::path& packageRoot);

  // Whether frames get a mark at all.
  bool draws() const noexcept { return !image_.empty(); }
  // The output pixels the mark and its shadow cover (empty when nothing is drawn).
  graphics::PixelRect area() const noexcept { return draws() ? area_ : graphics::PixelRect{}; }

  // Lays the mark over `frame` (output size; any other size is left alone).
  void draw(graphics::BgraView frame) const noexcept;

  // Text size in points for a frame `extentWidth` wide: 2.2 % of it, from 14 to 52.
  static double fontSize(double extentWidth) noexcept;
  // Where a mark of width-to-height ratio `sourceAspect` sits in `extent` (y-up).
  static Rect2D markRect(const Rect2D& extent, const WatermarkStyle& style, double sourceAspect) noexcept;
  // Where it sits in the frames of `layout`: `markRect` of the part of the framed picture the
  // output shows (`FrameLayout::window`), in the framed picture's space. The preview and the
  // export both place it here, whatever the output's aspect.
  static Rect2D placement(const FrameLayout& layout, const WatermarkStyle& style, double sourceAspect) noexcept;
  // The share of the placed mark's alpha its shadow keeps.
  static double shadowAlphaFactor(double opacity) noexcept;

  // The size in points of the text mark for a frame `extentWidth` wide: the padded line; zero
  // when the text is blank.
  static Size2D textMarkSize(std::string_view text, double extentWidth);

 private:
  int outputWidth_ = 0;
  int outputHeight_ = 0;
  graphics::PixelRect area_;   // where `image_` goes
  graphics::PixelRect clip_;   // the framed picture's pixels: nothing is drawn beyond them
  graphics::BgraImage image_;  // the mark over its shadow, opacity applied
};

}  // namespace zividadaz
