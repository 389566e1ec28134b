#pragma once

#include <cstddef>
#include <span>

#include "engine/planning/CursorFrameState.h"
#include "engine/project/EventTimeline.h"
#include "engine/timeline/styles/CursorStyle.h"

namespace zividadaz {

// Redraws the recorded pointer: for one instant it turns the mouse events and recorded pointer
// states into where the pointer is drawn (smoothed, steadied while the hand hovers), how opaque it
// is (idle fade, recorded visibility), which glyph or recorded image it shows, the running click
// highlight and the motion trail.
//
// Stateless and pure, callable from any thread (a search hint is the caller's). Every look-up is a
// binary search over the time-sorted lists of the timeline, or a gallop from the hint, and every
// window a bounded stretch of time (at most 1.5 s), so the cost of a call does not grow with the
// length of the recording.
struct CursorRenderer {
  // Where the previous call of a run of calls found its instant among the events. Frames planned
  // in time order look at nearly the same events each time: a search that starts from the previous
  // answer touches only the events in between, where halving its way across an hour of events
  // misses the caches at every step on a busy machine. Any value gives the same states; a fresh
  // hint starts at the first event.
  struct SearchHint {
    std::size_t mouseEvents = 0;
    std::size_t cursorStates = 0;
  };

  // `time` is source time in seconds. Reads the mouse events and pointer states of `events`,
  // which must be sorted by time as `EventTimeline` keeps them; key events are not read.
  CursorFrameState frameState(double time, const EventTimeline& events, const CursorStyle& style) const;

  // The most samples a trail drawn in `style` holds, the head included.
  static std::size_t mostTrailSamples(const CursorStyle& style);

  // The states at several instants, written over `states` (one per time, in the same order; a
  // `std::invalid_argument` otherwise), whose trail lists and images keep their memory. The
  // searches start from `hint`, which is updated for the next call. Equal to `frameState` at each
  // time, at less cost: each instant's smoothing is a chain of dependent steps, and chains of
  // several instants run side by side.
  void frameStates(std::span<const double> times, const EventTimeline& events, const CursorStyle& style,
                   SearchHint& hint, std::span<CursorFrameState> states) const;
};

}  // namespace zividadaz
