#include "engine/planning/TypingRenderer.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/support/text/Graphemes.h"
#include "engine/support/values/Numeric.h"

namespace zividadaz {
namespace {

// A text chip keeps the last this many user-perceived characters of its run.
constexpr std::size_t kTextChipLength = 48;
// Key presses gathered from the end of a long text run before its characters are counted. A run
// cut short must still hold more characters than the chip keeps, with a margin, so that the first
// character of the cut (possibly the tail of a longer cluster) never reaches the chip.
constexpr std::size_t kTextTailKeys = 64;
constexpr std::size_t kTextTailCharacters = kTextChipLength + 2;
constexpr double kMinimumDurationSeconds = 0.0001;
constexpr double kChipVisibleOpacity = 0.01;
// Room reserved for chips up front; the style keeps the cap at 16 at most.
constexpr std::size_t kChipReserve = 16;

// The key events of the burst ending at a given key, walked from the newest back. With an index
// the two long walks (to a typing run's start, and back through the burst for a modifier) are
// single lookups.
class BurstWalk {
 public:
  BurstWalk(const std::vector<KeyEvent>& keys, double burstGapSeconds, const TypingKeyIndex* index)
      : keys_(keys), gap_(burstGapSeconds), index_(index) {}

  // True when the key before `index` belongs to the same burst: a gap equal to the burst gap
  // still joins.
  bool extendsBefore(std::size_t index) const {
    return index > 0 && keys_[index].timestamp - keys_[index - 1].timestamp <= gap_;
  }

  // True when the key before `index` continues a run of plain typing within the burst.
  bool typingExtendsBefore(std::size_t index) const {
    return extendsBefore(index) && keys_[index - 1].isPrintableTyping();
  }

  // The first key of the plain-typing run that key `index` continues.
  std::size_t typingRunStart(std::size_t index) const {
    if (index_ != nullptr) return index_->typingRunStart(index);
    while (typingExtendsBefore(index)) --index;
    return index;
  }

  // Whether a key of the burst before `index` was pressed with a modifier.
  bool modifierEarlierInBurst(std::size_t index) const {
    if (index_ != nullptr) return index_->modifierEarlierInBurst(index);
    while (extendsBefore(index)) {
      --index;
      if (!keys_[index].modifiers.empty()) return true;
    }
    return false;
  }

 private:
  const std::vector<KeyEvent>& keys_;
  double gap_;
  const TypingKeyIndex* index_;
};

// The text chip's characters for the run of plain typing that ends at `end`: the last 48
// characters of the run's texts joined, viewed in a buffer each thread reuses until its next call.
// Only the end of a long run is read. On return `start` is the earliest key read, which is the
// run's first key when the run was read to its start.
std::string_view typedText(const std::vector<KeyEvent>& keys, const BurstWalk& walk, std::size_t end,
                           std::size_t& start) {
  thread_local std::string text;
  std::size_t tailKeys = kTextTailKeys;
  while (true) {
    start = end;
    std::size_t gathered = 1;
    while (gathered < tailKeys && walk.typingExtendsBefore(start)) {
      --start;
      ++gathered;
    }
    text.clear();
    for (std::size_t i = start; i <= end; ++i) text += keys[i].displayText;
    // Keys that only add marks to the previous character can leave the tail short of characters.
    if (!walk.typingExtendsBefore(start) || graphemeCount(text) >= kTextTailCharacters) {
      return std::string_view(text).substr(graphemeSuffixStart(text, kTextChipLength));
    }
    tailKeys *= 2;
  }
}

// Writes the next chip of a frame into `chips`, reusing the text memory of a chip planned there
// for an earlier frame.
void putChip(std::vector<TypingChipState>& chips, std::size_t& used, std::string_view text, TypingChipRole role,
             double emphasis) {
  if (used == chips.size()) chips.emplace_back();
  TypingChipState& chip = chips[used++];
  chip.text.assign(text);
  chip.role = role;
  chip.emphasis = clampValue(emphasis, 0, 1);  // as `TypingChipState::make` keeps it
}

}  // namespace

TypingKeyIndex::TypingKeyIndex(const std::vector<KeyEvent>& keys, double burstGapSeconds)
    : burstGapSeconds_(burstGapSeconds) {
  const BurstWalk walk(keys, burstGapSeconds, nullptr);
  burstStart_.resize(keys.size());
  typingRunStart_.resize(keys.size());
  previousModifierKey_.resize(keys.size());
  std::uint32_t lastModifier = kNone;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const auto position = static_cast<std::uint32_t>(i);
    burstStart_[i] = walk.extendsBefore(i) ? burstStart_[i - 1] : position;
    typingRunStart_[i] = walk.typingExtendsBefore(i) ? typingRunStart_[i - 1] : position;
    previousModifierKey_[i] = lastModifier;
    if (!keys[i].modifiers.empty()) lastModifier = position;
  }
}

TypingFrameState TypingRenderer::frameState(double time, const EventTimeline& events, const TypingStyle& style) const {
  TypingFrameState state;
  plan(time, events, style, nullptr, state);
  return state;
}

TypingFrameState TypingRenderer::frameState(double time, const EventTimeline& events, const TypingStyle& style,
                                            const TypingKeyIndex& index) const {
  TypingFrameState state;
  frameState(time, events, style, index, state);
  return state;
}

void TypingRenderer::frameState(double time, const EventTimeline& events, const TypingStyle& style,
                                const TypingKeyIndex& index, TypingFrameState& state) const {
  plan(time, events, style, index.describes(events.keyEvents, style.burstGapSeconds) ? &index : nullptr, state);
}

void TypingRenderer::plan(double time, const EventTimeline& events, const TypingStyle& style,
                          const TypingKeyIndex* keyIndex, TypingFrameState& state) const {
  const auto hide = [&state] {
    state.visible = false;
    state.opacity = 0;
    state.chips.clear();
    state.isShortcut = false;
  };
  if (!style.enabled || style.maxVisibleChips <= 0) return hide();
  const std::vector<KeyEvent>& keys = events.keyEvents;
  const auto after =
      std::upper_bound(keys.begin(), keys.end(), time, [](double t, const KeyEvent& key) { return t < key.timestamp; });
  if (after == keys.begin()) return hide();
  const std::size_t last = static_cast<std::size_t>(after - keys.begin()) - 1;
  const double age = std::max(time - keys[last].timestamp, 0.0);
  if (age > style.holdDurationSeconds + style.fadeDurationSeconds) return hide();

  const std::size_t chipCap = static_cast<std::size_t>(style.maxVisibleChips);
  const double popSeconds = std::max(style.keyPopDurationSeconds, kMinimumDurationSeconds);
  const auto pop = [&](const KeyEvent& key) {
    const double value = 1 - std::max(time - key.timestamp, 0.0) / popSeconds;
    return value < 0 ? 0 : value;
  };

  // Chips newest first, walking back from the last key until the cap is full or the burst ends.
  // The pop of a key never falls as its time rises, so a text chip's emphasis (the strongest pop
  // of its keys) is the pop of its newest key.
  const BurstWalk walk(keys, style.burstGapSeconds, keyIndex);
  std::vector<TypingChipState>& chips = state.chips;
  if (chips.capacity() == 0) chips.reserve(std::min(chipCap, kChipReserve));
  std::size_t used = 0;
  bool isShortcut = false;
  std::size_t index = last;
  while (true) {
    const KeyEvent& key = keys[index];
    if (key.isPrintableTyping()) {
      std::size_t start = index;
      const std::string_view text = typedText(keys, walk, index, start);
      if (!text.empty()) putChip(chips, used, text, TypingChipRole::typedText, pop(key));
      index = start;
      if (used < chipCap) index = walk.typingRunStart(index);
    } else {
      putChip(chips, used, key.displayText, TypingChipRole::keycap, pop(key));
      for (auto modifier = key.modifiers.rbegin(); modifier != key.modifiers.rend() && used < chipCap; ++modifier) {
        putChip(chips, used, symbol(*modifier), TypingChipRole::modifier, pop(key));
      }
      isShortcut = isShortcut || !key.modifiers.empty();
    }
    if (used >= chipCap || !walk.extendsBefore(index)) break;
    --index;
  }
  if (used == 0) return hide();
  chips.resize(used);
  std::reverse(chips.begin(), chips.end());

  // Keys whose chips the cap dropped still make the burst a shortcut.
  isShortcut = isShortcut || walk.modifierEarlierInBurst(index);

  const double fadeSeconds = std::max(style.fadeDurationSeconds, kMinimumDurationSeconds);
  double opacity = age <= style.holdDurationSeconds ? 1 : 1 - (age - style.holdDurationSeconds) / fadeSeconds;
  if (opacity < 0) opacity = 0;
  state.visible = opacity > kChipVisibleOpacity;
  state.opacity = clampValue(opacity, 0, 1);  // as `TypingFrameState::make` keeps it
  state.isShortcut = isShortcut;
}

}  // namespace zividadaz
