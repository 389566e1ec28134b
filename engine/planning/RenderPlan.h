#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/planning/RenderFrame.h"

namespace zividadaz {

// The planned frames of the editor's preview, stored flat. The parts of a frame whose length
// varies (pointer trails, key-press chips and their texts) live in shared buffers that each frame
// refers to by range; the recorded pointer images sit once in a table; the framing and motion-blur
// states, which every frame of a plan shares, are kept once. Building into a plan that held an
// earlier one reuses all of that memory, so a rebuild after a look edit costs no allocation once
// the buffers are large enough, and an hour of frames is a few large blocks instead of hundreds
// of thousands of small ones.
//
// A value: copyable, owned by one thread at a time; reading from several threads at once is safe
// while nobody builds.
class RenderPlan {
 public:
  std::size_t size() const noexcept { return frames_.size(); }
  bool empty() const noexcept { return frames_.empty(); }

  // Frame `index`, equal to the frame that was appended; std::out_of_range from `size()` on.
  RenderFrame frame(std::size_t index) const;

  // The same frame written over `frame`, whose lists and texts keep their memory (playback reads
  // one frame per display refresh).
  void readFrame(std::size_t index, RenderFrame& frame) const;

  // Starts an empty plan whose frames all carry `framing` and `motionBlur`, keeping the memory.
  void clear(const FramingRenderState& framing, const MotionBlurPlan& motionBlur);
  // Room for `frameCount` frames whose trails hold up to `trailSamplesPerFrame` samples each. Memory
  // reserved and never filled is never touched, so a generous bound costs address space only, and
  // it spares a fresh plan the copying of its buffers as they grow.
  void reserve(std::size_t frameCount, std::size_t trailSamplesPerFrame);
  // Adds the next frame; its framing and motion blur are the plan's.
  void append(double time, const CameraTransform& camera, const CursorFrameState& cursor,
              const TypingFrameState& typing);

 private:
  static constexpr std::uint32_t kNoAppearance = UINT32_MAX;

  // A frame without its lists: those are the buffer stretches that end at the `...End` offsets and
  // begin where the previous frame's end (0 for the first frame).
  struct Frame {
    double time;
    CameraTransform camera;
    Vec2 position;
    Vec2 highlightPosition;
    double opacity;
    double sizeMultiplier;
    double highlightProgress;
    double highlightIntensity;
    std::size_t trailPointsEnd;
    std::size_t trailOpacitiesEnd;
    std::uint32_t appearance;  // index into `appearances_`, or kNoAppearance
    ClickHighlightStyle highlight;
    CursorGlyphKind glyph;
    CursorBodyStyle bodyStyle;
    bool visible;
    bool bodyVisible;
    bool typingVisible;
    bool isShortcut;
    double typingOpacity;
    std::size_t chipsEnd;
  };

  // A chip's text is the stretch of `chipText_` ending at `textEnd`, from the previous chip's end.
  struct Chip {
    std::size_t textEnd;
    double emphasis;
    TypingChipRole role;
  };

  std::uint32_t appearanceIndex(const std::optional<CursorAppearance>& appearance);

  std::vector<Frame> frames_;
  std::vector<Vec2> trailPoints_;
  std::vector<double> trailOpacities_;
  std::vector<Chip> chips_;
  std::string chipText_;
  std::vector<CursorAppearance> appearances_;
  FramingRenderState framing_;
  MotionBlurPlan motionBlur_;
};

}  // namespace zividadaz
