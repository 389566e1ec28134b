#pragma once

#include <optional>

#include "engine/project/EventTimeline.h"

// Helpers the preview planner and the export renderer share when they play the drawn pointer.
namespace zividadaz::CursorPlaybackSupport {

// The time of the last pointer activity: the later of the last mouse event and the last recorded
// pointer state, or none when both lists are empty. Reads only the last element of each list,
// which relies on the lists being sorted by time as `EventTimeline` keeps them.
std::optional<double> lastActivityTime(const EventTimeline& events);

}  // namespace zividadaz::CursorPlaybackSupport
