#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

#include "engine/planning/EffectGraphRenderer.h"
#include "engine/planning/FramingRenderer.h"
#include "engine/planning/MotionBlurPlan.h"
#include "engine/planning/PointerHidingSpans.h"
#include "engine/planning/RenderFrame.h"
#include "engine/planning/RenderPlan.h"
#include "engine/planning/RenderRequest.h"
#include "engine/planning/TypingRenderer.h"
#include "engine/planning/ZoomTrackIndex.h"

namespace zividadaz {

// A preview plan whose frames are computed when asked for: everything that does not depend on the
// frame time (the zoom index, the key-press bursts, the pointer's hiding spans, the framing and
// motion-blur states) is built once, and `frame(i)` is the frame `renderPlan` would have planned
// at index i. The editor re-prepares after every look edit; that costs the indexes, not a pass over
// every frame of the recording.
//
// Holds the request's shared events (never copied) and copies everything else it needs. Immutable
// once made: reading from several threads at once is safe.
class PreparedRenderPlan {
 public:
  // No frames.
  PreparedRenderPlan() = default;
  PreparedRenderPlan(const EffectGraphRenderer& renderer, const RenderRequest& request);

  std::size_t size() const noexcept { return static_cast<std::size_t>(count_); }
  bool empty() const noexcept { return count_ == 0; }

  // index / fps: the time of frame `index`, the same double the planned frame carries.
  double frameTime(std::size_t index) const noexcept;

  // Frame `index`, equal to `renderPlan(request)[index]`; std::out_of_range from `size()` on.
  RenderFrame frame(std::size_t index) const;
  // The same frame written over `frame`, whose lists and texts keep their memory.
  void readFrame(std::size_t index, RenderFrame& frame) const;

  // Every frame, written over `plan` (whose memory is reused).
  void writePlan(RenderPlan& plan) const;

  // The index of the frame nearest to `time`, as a scan in frame order that keeps the first frame
  // and takes a later one only when its distance |frame time − time| is strictly smaller: of
  // equally near frames the earlier wins, and a distance that is not a number never wins (so a
  // NaN or infinite time gives frame 0). None for an empty plan. O(1) but for plateaus of equal
  // distances far from every frame, which cost a binary search.
  std::optional<std::size_t> nearestIndex(double time) const;

 private:
  // The pointer's instant for frame `index` (its own time, or a replayed one after the last
  // activity).
  double pointerTime(std::size_t index) const;
  // Fills in what the frame at `time` adds to its pointer state; shared by `readFrame` and
  // `writePlan`, so both plan exactly the same frames.
  void finishFrame(double time, CursorFrameState& cursor, CameraTransform& camera, TypingFrameState& typing) const;
  // |frameTime(index) − time|, the distance the scan compares.
  double distance(std::size_t index, double time) const noexcept;


  EffectGraphRenderer renderer_{CameraAnimator{}, CursorRenderer{}, TypingRenderer{}, FramingRenderer{},
                                MotionBlurEngine{}};
  std::shared_ptr<const EventTimeline> events_;  // null only in a plan without frames
  double duration_ = 0;
  double fps_ = 1;
  std::int64_t count_ = 0;
  bool sourceEmbedsCursor_ = false;
  CursorStyle recordedCursorStyle_;  // the timeline's, which the end behaviour reads
  CursorStyle cursorStyle_;          // as drawn over a movie that may already show the pointer
  TypingStyle typingStyle_;
  std::optional<double> lastActivity_;
  ZoomTrackIndex zoomIndex_;
  PointerHidingSpans hidingSpans_;
  std::optional<TypingKeyIndex> keyIndex_;
  FramingRenderState framing_;
  MotionBlurPlan motionBlur_;
};

}  // namespace zividadaz
