#pragma once

#include <cstdint>
#include <vector>

#include "engine/planning/CameraAnimator.h"
#include "engine/planning/CursorRenderer.h"
#include "engine/planning/FramingRenderer.h"
#include "engine/planning/MotionBlurEngine.h"
#include "engine/planning/RenderFrame.h"
#include "engine/planning/RenderPlan.h"
#include "engine/planning/RenderRequest.h"
#include "engine/planning/TypingRenderer.h"
#include "engine/support/values/Constants.h"

namespace zividadaz {

class PreparedRenderPlan;

// Plans the editor's preview: one frame every 1/fps second of source time from 0 up to the
// recording's duration, each with the camera, the drawn pointer, the key-press chips, the framing
// and the motion-blur plan of its instant. The plan ignores trim and speed regions; playback picks
// the planned frame nearest to its playhead.
//
// A pure function of the request: callable from any thread. Work that does not depend on the
// frame time is done once per plan, and each frame costs O(log n) in the number of events and
// zoom segments (plus the short event windows the pointer and chip planners walk); the pointer's
// searches start where the previous frame's ended, so they read only the events in between.
struct EffectGraphRenderer {
  CameraAnimator cameraAnimator;  // the only planner with settings
  CursorRenderer cursorRenderer;
  TypingRenderer typingRenderer;
  FramingRenderer framingRenderer;
  MotionBlurEngine motionBlurEngine;

  // The most frames one plan holds: a day at the default frame rate. A longer request would
  // overflow the frame count or exhaust memory, so it plans nothing.
  static constexpr std::int64_t kMaximumFrameCount =
      24 * 60 * 60 * static_cast<std::int64_t>(ZividadazConstants::defaultFPS);

  EffectGraphRenderer(CameraAnimator cameraAnimator, CursorRenderer cursorRenderer, TypingRenderer typingRenderer,
                      FramingRenderer framingRenderer, MotionBlurEngine motionBlurEngine);

  // One frame per time of `makeFrameTimes(request.duration, request.viewport.fps)`, in that order;
  // empty when there is nothing to plan. Never fails.
  std::vector<RenderFrame> renderPlan(const RenderRequest& request) const;

  // The same frames written over `plan`, whose memory is reused: the preview rebuilds its plan
  // after every look edit, and an hour of frames would otherwise be fetched fresh from the system
  // (and page-faulted in) on every rebuild.
  void renderPlan(const RenderRequest& request, RenderPlan& plan) const;

  // The plan's indexes without its frames: each frame is computed when asked for, equal to the
  // planned one. The result reads `request`'s events, which must outlive it (PreparedRenderPlan.h).
  PreparedRenderPlan prepare(const RenderRequest& request) const;

  // ceil(duration × fps), or 0 when that is nothing to plan or more than a plan may hold.
  static std::int64_t frameCount(double duration, double fps);

  // i / fps for i = 0 ..< ceil(duration × fps): the end itself is not planned unless the product
  // rounds to just above a whole number (8.3 s at 30 fps ends at 8.3). Empty unless both are
  // above 0, and when the count is not finite or above `kMaximumFrameCount`.
  static std::vector<double> makeFrameTimes(double duration, double fps);
};

}  // namespace zividadaz
