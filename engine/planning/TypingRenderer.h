#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/planning/TypingFrameState.h"
#include "engine/project/EventTimeline.h"
#include "engine/timeline/tracks/TypingTrack.h"

namespace zividadaz {

// The burst structure of a recording's key events for one burst gap, prepared once in O(n) so
// that the chips of every frame cost O(log n) however long a burst runs. A plan builds one and
// passes it to each frame's call.
class TypingKeyIndex {
 public:
  TypingKeyIndex(const std::vector<KeyEvent>& keys, double burstGapSeconds);

  // Whether this index describes `keys` (by count) grouped with `burstGapSeconds`.
  bool describes(const std::vector<KeyEvent>& keys, double burstGapSeconds) const {
    return burstStart_.size() == keys.size() && burstGapSeconds_ == burstGapSeconds;
  }
  // The first key of the burst holding key `index`.
  std::size_t burstStart(std::size_t index) const { return burstStart_[index]; }
  // The first key of the run of plain typing that key `index` continues (itself when none).
  std::size_t typingRunStart(std::size_t index) const { return typingRunStart_[index]; }
  // Whether a key of `index`'s burst before `index` was pressed with a modifier.
  bool modifierEarlierInBurst(std::size_t index) const {
    return previousModifierKey_[index] != kNone && previousModifierKey_[index] >= burstStart_[index];
  }

 private:
  static constexpr std::uint32_t kNone = UINT32_MAX;

  double burstGapSeconds_;
  std::vector<std::uint32_t> burstStart_;
  std::vector<std::uint32_t> typingRunStart_;
  std::vector<std::uint32_t> previousModifierKey_;  // the latest earlier key with a modifier
};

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

  // The same result, with the burst walks answered by `index` (built from these key events and
  // the style's burst gap; an index built for other keys or another gap is ignored).
  TypingFrameState frameState(double time, const EventTimeline& events, const TypingStyle& style,
                              const TypingKeyIndex& index) const;

  // The same result written into `state`, reusing its chips' memory: a plan that keeps one state
  // for all its frames allocates only when a chip outgrows the memory it had.
  void frameState(double time, const EventTimeline& events, const TypingStyle& style, const TypingKeyIndex& index,
                  TypingFrameState& state) const;

 private:
  void plan(double time, const EventTimeline& events, const TypingStyle& style, const TypingKeyIndex* index,
            TypingFrameState& state) const;
};

}  // namespace zividadaz
