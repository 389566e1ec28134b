#pragma once

#include "engine/project/EventTimeline.h"
#include "engine/timeline/model/TimelineModel.h"

// A long, busy recording for tests and benchmarks that must see the cost or the result of a
// whole project: the same input every time (the random parts are seeded).
namespace zividadaz::testing {

// A pointer wandering over the frame at 120 Hz with a click every 1.7 s and a drag every 5 s,
// pointer states at the same rate sharing one recorded image, and a burst of 16 keys every 20 s
// (every other one ending in a shortcut).
EventTimeline longRecordingEvents(double seconds);

// The new-recording look with 48 zoom segments of 2 to 4 s spread over the recording, and the
// drawn pointer hidden while they zoom.
TimelineModel longRecordingTimeline(double seconds);

}  // namespace zividadaz::testing
