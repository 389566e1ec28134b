#pragma once

#include <optional>
#include <string>

#include "engine/timeline/model/TimelineModel.h"

namespace zividadaz {

// Whether every number of the timeline, in every track and style, is finite. Walks the fields
// directly, without building a document, so it is cheap enough to run after every edit.
bool holdsOnlyFiniteNumbers(const TimelineModel& timeline) noexcept;

// The key path of the first number that is not finite ("zoomTrack.segments[0].scale"), as the
// edits document names it; nullopt when there is none. Builds the document tree, so check
// `holdsOnlyFiniteNumbers` first and call this only to describe a failure.
std::optional<std::string> firstNonFiniteNumberPath(const TimelineModel& timeline);

}  // namespace zividadaz
