#pragma once

#include "engine/planning/CursorFrameState.h"
#include "engine/project/EventTimeline.h"
#include "engine/timeline/CursorStyle.h"

namespace zividadaz {

// Redraws the recorded pointer: for one instant it turns the mouse events and recorded pointer
// states into where the pointer is drawn (smoothed, steadied while the hand hovers), how opaque it
// is (idle fade, recorded visibility), which glyph or recorded image it shows, the running click
// highlight and the motion trail.
//
// Stateless and pure, callable from any thread. Every look-up is a binary search over the
// time-sorted lists of the timeline and every window a bounded stretch of time (at most 1.5 s),
// so the cost of a call does not grow with the length of the recording.
struct CursorRenderer {
  // `time` is source time in seconds. Reads the mouse events and pointer states of `events`,
  // which must be sorted by time as `EventTimeline` keeps them; key events are not read.
  CursorFrameState frameState(double time, const EventTimeline& events, const CursorStyle& style) const;
};

}  // namespace zividadaz
