#pragma once

#include <memory>

#include "engine/planning/MotionBlurPlan.h"
#include "engine/planning/RenderViewport.h"
#include "engine/project/EventTimeline.h"
#include "engine/timeline/model/TimelineModel.h"

namespace zividadaz {

// The input of one preview plan. Its events are shared (a session's, held by every plan made from
// them, never copied); it owns its timeline, which a caller that no longer needs it moves in.
struct RenderRequest {
  double duration = 0;  // seconds of the recording to plan, at least 0 when made by `make`
  std::shared_ptr<const EventTimeline> events;  // null: no events
  TimelineModel timeline;
  RenderViewport viewport;
  MotionBlurQualityMode blurMode = MotionBlurQualityMode::preview;
  bool sourceEmbedsCursor = false;  // the screen movie already shows the system pointer

  // A negative or NaN duration becomes 0; everything else, the viewport included, is stored as
  // given.
  static RenderRequest make(RenderRequest fields);
};

}  // namespace zividadaz
