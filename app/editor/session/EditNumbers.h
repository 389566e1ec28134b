#pragma once

#include "engine/timeline/model/TimelineModel.h"

// How the inspector modules' edits name one number of the timeline for
// `EditorSessionModel::editNumber`. Each edit clamps its number with its style's own rule
// (`make`, or the style's range constants), so every range is written once, in the style.

// The field of a timeline at `path`, as `EditorSessionModel::editNumber` takes it.
#define ZIVIDADAZ_TIMELINE_FIELD(path) [](TimelineModel& timeline) -> double& { return timeline.path; }
