#pragma once

#include "engine/planning/TypingFrameState.h"
#include "engine/project/EventTimeline.h"
#include "engine/timeline/TypingTrack.h"

namespace zividadaz {

// Plans the key-press chips of one instant: the chips of the latest burst of key presses (runs of
// plain typing merged into one text chip, special keys and shortcut keys as keycaps, held modifiers
// as their symbols), how strongly each one pops and how opaque the row is.
//
// Stateless and pure, callable from any thread. The last key is found by a binary search; the
// chips are built walking back from it only as far as the chip cap needs (plus the last 48
// characters of a text run), so their cost does not grow with the recording. Whether the burst
// holds a shortcut depends on every key of the burst: finding that out walks back to the nearest
// key pressed with a modifier or to the start of the burst, without allocating.
struct TypingRenderer {
  // `time` is source time in seconds. Reads the key events of `events`, which must be sorted by
  // time as `EventTimeline` keeps them. A `maxVisibleChips` of 0 or less shows nothing.
  TypingFrameState frameState(double time, const EventTimeline& events, const TypingStyle& style) const;
};

}  // namespace zividadaz
