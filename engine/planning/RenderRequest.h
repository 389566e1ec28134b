#pragma once

#include "engine/planning/MotionBlurPlan.h"
#include "engine/planning/RenderViewport.h"
#include "engine/project/EventTimeline.h"
#include "engine/timeline/TimelineModel.h"

namespace zividadaz {

// The input of one preview plan. It owns its events and timeline, so a caller that no longer
// needs them moves them in instead of copying a long recording.
struct RenderRequest {
  double duration = 0;  // seconds of the recording to plan, at least 0 when made by `make`
  EventTimeline events;
  TimelineModel timeline;
  RenderViewport viewport;
  MotionBlurQualityMode blurMode = MotionBlurQualityMode::preview;
  bool sourceEmbedsCursor = false;  // the screen movie already shows the system pointer

  // A negative or NaN duration becomes 0; everything else, the viewport included, is stored as
  // given.
  static RenderRequest make(RenderRequest fields);
};

}  // namespace zividadaz
