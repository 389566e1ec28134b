#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/graphics/BgraView.h"
#include "engine/graphics/RgbaColor.h"
#include "engine/graphics/TextLayout.h"
#include "engine/planning/TypingFrameState.h"
#include "engine/render/overlays/FrameLayout.h"

namespace zividadaz {

// The key presses of a recording drawn as a row of chips (typed text, key caps, modifier symbols)
// in one dark rounded panel at the bottom centre of the output's own frame (the window onto the
// framed picture at rest, which is the framed picture when the output has its shape), sized by
// that frame, with a soft blue glow.
// Which chips show, and how strongly, is the planner's; this measures, lays out and draws them.
// The panel changes from frame to frame, so it is drawn per frame straight at output size; text
// layouts are kept per render thread in its `Scratch`, which also holds the panel's pixels, so a
// warm thread allocates next to nothing; a row unchanged since the thread's last frame is not
// drawn again. The overlay itself is immutable and shared.
//
// While the row fades, panel, chips, shadow and glow grow transparent but the text stays opaque
// until the row is dropped altogether.
class TypingChipOverlay {
 public:
  static constexpr double kLeastOpacity = 0.01;  // at or below it nothing is drawn
  static constexpr double kChipGap = 8;
  static constexpr double kPanelPadding = 36;  // both sides together
  static constexpr double kLeastChipWidth = 34;

  // What one render thread keeps between frames. Belongs to one thread (Pango layouts do).
  class Scratch {
   public:
    Scratch() = default;

   private:
    friend class TypingChipOverlay;
    struct Measured {
      const TypingChipState* chip = nullptr;
      graphics::TextLayout* line = nullptr;
      double chipWidth = 0;
      double chipHeight = 0;
    };
    // What `panel_` and `glow_` were last drawn from: a row that has not changed since (most
    // frames of a burst) is laid over the frame again as it stands.
    struct DrawnRow {
      bool valid = false;
      graphics::PixelRect area;
      double opacity = 0;
      double baseFontSize = 0;
      std::vector<TypingChipState> chips;  // the chips shown, oldest first
    };
    // The panel's shadow at full strength, blurred once for a panel of this shape: a row whose
    // chips change but not its size (a key's emphasis fading) only scales it by its opacity.
    struct ShadowShape {
      int width = 0;  // the panel bitmap's, spread included
      int height = 0;
      double panelWidth = 0;
      double panelHeight = 0;
      double scaleX = 0;
      double scaleY = 0;
      friend bool operator==(const ShadowShape&, const ShadowShape&) = default;
    };
    std::unordered_map<std::string, graphics::TextLayout> lines_;
    std::string key_;
    std::vector<Measured> measured_;
    graphics::BgraImage panel_;
    graphics::BgraImage glow_;
    graphics::BgraImage shadow_;
    ShadowShape shadowShape_;
    DrawnRow drawn_;
  };

  explicit TypingChipOverlay(const FrameLayout& layout);

  // Lays the chips of `state` over `frame` (output size; any other size is left alone).
  void draw(graphics::BgraView frame, const TypingFrameState& state, Scratch& scratch) const;

  // The base text size for a frame `width` wide (1.8 % of it, from 14 to 24) and the widest panel
  // (82 % of it, at most 820).
  static double baseFontSize(double width) noexcept;
  static double maxPanelWidth(double width) noexcept;
  // A chip's text size, with its text ("?" when empty) deciding for typed text.
  static double chipFontSize(const TypingChipState& chip, double baseFontSize) noexcept;
  static double chipHorizontalPadding(TypingChipRole role) noexcept;
  // The chip's rectangle for text `lineWidth` wide set at `fontSize`.
  static double chipWidth(double lineWidth, TypingChipRole role) noexcept;
  static double chipHeight(double fontSize) noexcept;
  // How many of the oldest chips are dropped so the row fits `maxWidth`; one chip always stays.
  static std::size_t droppedChips(std::span<const double> chipWidths, double maxWidth) noexcept;
  // How far above the frame's bottom the panel's bitmap starts, for a frame `height` high.
  static double panelLift(double height) noexcept;

  struct ChipColors {
    graphics::RgbaColor fill;
    graphics::RgbaColor stroke;
  };
  static ChipColors chipColors(TypingChipRole role, double emphasis, double opacity) noexcept;
  static constexpr graphics::RgbaColor kTextColor{0.97, 0.99, 1.0, 1.0};
  static graphics::RgbaColor panelFill(double opacity) noexcept;
  static graphics::RgbaColor panelStroke(double opacity) noexcept;
  static double panelShadowAlpha(double opacity) noexcept;
  static double glowAlphaFactor(double opacity) noexcept;

 private:
  FrameLayout layout_;
  double baseFontSize_ = 14;
  double maxPanelWidth_ = 0;
};

}  // namespace zividadaz
