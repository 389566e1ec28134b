#pragma once

#include "engine/render/compositor/PreviewCompositionPlanner.h"
#include "engine/timeline/model/TimelineModel.h"

namespace zividadaz::app {

// What the preview's compositor was last asked to draw: the session's timeline reframed for the
// picture's source size and the selected aspect, and the picture's settings. Made on the main
// thread at each edit that changes the picture; the compositor itself is made from it on the
// preview's worker.
struct PreviewCompositorRequest {
  Size2D sourceSize;  // what the timeline was reframed for
  TimelineModel timeline;
  render::PreviewRenderSettings settings;
};

}  // namespace zividadaz::app
