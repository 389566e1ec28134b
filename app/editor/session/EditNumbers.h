#pragma once

#include <cmath>

#include "engine/support/values/Numeric.h"
#include "engine/timeline/model/TimelineModel.h"

// What the inspector modules' edits share to write one number of the timeline through
// `EditorSessionModel::editNumber`.
namespace zividadaz::app {

// At least `lower`; a NaN becomes `fallback`. +∞ stays, to be refused by the edit road.
inline double atLeastOr(double value, double lower, double fallback) {
  return std::isnan(value) ? fallback : clampLower(value, lower);
}

}  // namespace zividadaz::app

// The field of a timeline at `path`, as `EditorSessionModel::editNumber` takes it.
#define ZIVIDADAZ_TIMELINE_FIELD(path) [](TimelineModel& timeline) -> double& { return timeline.path; }
