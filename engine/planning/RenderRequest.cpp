#include "engine/planning/RenderRequest.h"

#include <utility>

namespace zividadaz {

RenderRequest RenderRequest::make(double duration, EventTimeline events, TimelineModel timeline,
                                  RenderViewport viewport, MotionBlurQualityMode blurMode, bool sourceEmbedsCursor) {
  return {duration >= 0 ? duration : 0, std::move(events), std::move(timeline), viewport, blurMode,
          sourceEmbedsCursor};
}

}  // namespace zividadaz
