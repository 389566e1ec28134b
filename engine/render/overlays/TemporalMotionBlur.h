#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/graphics/BgraView.h"
#include "engine/graphics/LoopKind.h"
#include "engine/graphics/SeparableResampler.h"
#include "engine/planning/CameraAnimator.h"
#include "engine/planning/ZoomTrackIndex.h"
#include "engine/render/overlays/FramedPictureRenderer.h"
#include "engine/render/composition/TemporalFrameSampler.h"
#include "engine/timeline/tracks/TimelineTimeMapper.h"

namespace zividadaz {

// What one blurred frame is made of. Times are edited seconds (the composition's time line, which
// the sampler reads); the camera of each sample is looked up at its source time.
struct MotionBlurRequest {
  double centerTime = 0;
  std::span<const double> sampleTimes;  // at most 128 are used
  const ZoomTrackIndex* zoomTrack = nullptr;  // none: no zoom
  CameraAnimator animator;
  TemporalFrameSampler* sampler = nullptr;  // none: the current frame stands in for every sample
  const TimelineTimeMapper* timeMapper = nullptr;  // none: edited time is source time
  // Where the output's window is for the frame (its centre time's camera): every sample is seen
  // through it, so the zoom blurs and the framing stays sharp.
  FrameLayout::Pan pan;
};

// What one render worker keeps between blurred frames, so a frame allocates only while it warms up.
struct MotionBlurScratch {
  struct Layer {
    graphics::ConstBgraView picture;
    CameraTransform camera;
    std::uint16_t count = 0;
  };
  graphics::ResampleScratch resample;
  graphics::BgraImage layer;  // only where the mean lets light through
  std::vector<std::uint16_t> sums;
  std::vector<Layer> layers;
  std::vector<std::shared_ptr<const TemporalFrameSampler::Sample>> held;  // keeps sampled pixels alive
};

// Motion blur in place of the plain camera step: the average of one rendering per sample time,
// each of the frame decoded nearest that time (or the current frame when none fits) under the
// camera of its own instant, set into the framing like any frame. Samples that show the same
// frame under the same camera are rendered once and counted. Where the average is not opaque,
// the current frame without zoom shows through. Without sample times the frame is drawn with the
// camera of its centre time.
void applyTemporalMotionBlur(const FramedPictureRenderer& renderer, const media::VideoFrame& source,
                             const MotionBlurRequest& request, graphics::BgraView frame, MotionBlurScratch& scratch,
                             graphics::LoopKind loop = graphics::LoopKind::vectorised);

// A frame's pixels as a view.
inline graphics::ConstBgraView pixelsOf(const media::VideoFrame& frame) noexcept {
  return {frame.data(), frame.width(), frame.height(), frame.stride()};
}

}  // namespace zividadaz
