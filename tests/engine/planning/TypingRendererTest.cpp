#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <random>
#include <string>
#include <vector>

#include "engine/planning/TypingRenderer.h"
#include "engine/support/text/Graphemes.h"

namespace zividadaz {
namespace typing_renderer_test {

using Role = TypingChipRole;
using Mod = KeyModifier;

KeyEvent typed(double time, std::string text) {
  return {time, std::move(text), {}, KeyEventContentKind::printable, false};
}
KeyEvent special(double time, std::string text) {
  return {time, std::move(text), {}, KeyEventContentKind::special, false};
}
KeyEvent shortcut(double time, std::string text, std::vector<KeyModifier> modifiers) {
  return {time, std::move(text), std::move(modifiers), KeyEventContentKind::printable, false};
}

// Key events as stored, in the order given (already sorted by time).
EventTimeline keys(std::vector<KeyEvent> events) {
  EventTimeline timeline;
  timeline.keyEvents = std::move(events);
  return timeline;
}

TypingChipState chip(std::string text, Role role, double emphasis) { return {std::move(text), role, emphasis}; }

TypingFrameState frameAt(double time, const EventTimeline& events, const TypingStyle& style = {}) {
  return TypingRenderer().frameState(time, events, style);
}

// Chips are compared with a tolerance on their emphasis, which is computed from times.
void expectChips(const std::vector<TypingChipState>& actual, const std::vector<TypingChipState>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(actual[i].text, expected[i].text);
    EXPECT_EQ(actual[i].role, expected[i].role);
    EXPECT_NEAR(actual[i].emphasis, expected[i].emphasis, 1e-9);
  }
}

std::vector<std::string> chipTexts(const TypingFrameState& state) {
  std::vector<std::string> texts;
  for (const auto& c : state.chips) texts.push_back(c.text);
  return texts;
}

TEST(TypingRendererTest, TypedWordThenAShortcut) {
  const EventTimeline events =
      keys({typed(1.0, "h"), typed(1.1, "e"), typed(1.2, "y"), shortcut(1.4, "s", {Mod::command})});
  const TypingFrameState state = frameAt(1.5, events);
  expectChips(state.chips, {chip("hey", Role::typedText, 0), chip("⌘", Role::modifier, 1 - 0.1 / 0.24),
                            chip("s", Role::keycap, 1 - 0.1 / 0.24)});
  EXPECT_TRUE(state.isShortcut);
  EXPECT_TRUE(state.visible);
  EXPECT_EQ(state.opacity, 1);

  const TypingFrameState fading = frameAt(2.5, events);
  EXPECT_NEAR(fading.opacity, 0.5, 1e-9);
  EXPECT_TRUE(fading.visible);
  EXPECT_EQ(fading.chips.size(), 3u);
}

TEST(TypingRendererTest, HiddenWithoutSomethingToShow) {
  struct Case {
    const char* name;
    EventTimeline events;
    TypingStyle style;
    double time;
  };
  const EventTimeline word = keys({typed(1.0, "o"), typed(1.1, "k")});
  const Case cases[] = {
      {"typing switched off", word, {.enabled = false}, 1.2},
      {"no key events", EventTimeline{}, {}, 1.2},
      {"only later keys", word, {}, 0.9},
      {"older than hold plus fade", word, {}, 2.41},
      {"no chips allowed", word, {.maxVisibleChips = 0}, 1.2},
      {"negative chip cap", word, {.maxVisibleChips = -3}, 1.2},
      {"nothing but empty text", keys({typed(1.0, "")}), {}, 1.2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(frameAt(c.time, c.events, c.style), TypingFrameState::hidden());
  }
}

TEST(TypingRendererTest, KeyPressedExactlyNowPopsFully) {
  const TypingFrameState state = frameAt(2.0, keys({special(1.7, "Tab"), special(2.0, "Return")}));
  expectChips(state.chips, {chip("Tab", Role::keycap, 0), chip("Return", Role::keycap, 1)});  // Tab popped 0.3 s ago
  EXPECT_FALSE(state.isShortcut);
}

TEST(TypingRendererTest, RowHoldsThenFadesOut) {
  const TypingStyle style{.holdDurationSeconds = 0.5, .fadeDurationSeconds = 0.25};
  const EventTimeline events = keys({special(1.0, "Tab")});
  const TypingFrameState held = frameAt(1.5, events, style);
  EXPECT_EQ(held.opacity, 1);
  EXPECT_TRUE(held.visible);

  const TypingFrameState faded = frameAt(1.75, events, style);
  EXPECT_EQ(faded.opacity, 0);
  EXPECT_FALSE(faded.visible);
  EXPECT_EQ(chipTexts(faded), std::vector<std::string>{"Tab"});

  EXPECT_EQ(frameAt(1.76, events, style), TypingFrameState::hidden());
}

TEST(TypingRendererTest, BurstEndsAtTheFirstGapLongerThanTheBurstGap) {
  const EventTimeline events = keys({special(1.0, "Tab"), special(1.5, "Return")});
  EXPECT_EQ(chipTexts(frameAt(1.6, events, {.burstGapSeconds = 0.5})), (std::vector<std::string>{"Tab", "Return"}));
  EXPECT_EQ(chipTexts(frameAt(1.6, events, {.burstGapSeconds = 0.49})), std::vector<std::string>{"Return"});
  // A key after the time never shows early, however close it follows.
  EXPECT_EQ(chipTexts(frameAt(1.4, events, {.burstGapSeconds = 0.5})), std::vector<std::string>{"Tab"});
}

TEST(TypingRendererTest, TextChipKeepsTheLastFortyEightCharacters) {
  const std::string flag = "\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA";
  const std::string eAcute = "e\xCC\x81";
  struct Case {
    const char* name;
    std::vector<std::string> texts;  // one per key
    std::string expected;
  };
  std::vector<std::string> letters;
  std::string lastLetters;
  for (int i = 0; i < 60; ++i) {
    letters.push_back(std::string(1, static_cast<char>('a' + i % 26)));
    if (i >= 12) lastLetters += letters.back();
  }
  std::vector<std::string> flags(60, flag);
  std::string lastFlags;
  for (int i = 0; i < 48; ++i) lastFlags += flag;
  // A mark typed on its own joins the character before it, so 200 keys make 100 characters.
  std::vector<std::string> marked;
  std::string lastMarked;
  for (int i = 0; i < 100; ++i) {
    marked.push_back(i % 2 ? "x" : "e");
    marked.push_back("\xCC\x81");
    if (i >= 52) lastMarked += marked[marked.size() - 2] + marked.back();
  }
  const Case cases[] = {
      {"sixty letters", letters, lastLetters},
      {"sixty flags", flags, lastFlags},
      {"two-key characters", marked, lastMarked},
      {"short word with a composed letter", {"c", "a", "f", eAcute}, "caf" + eAcute},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<KeyEvent> events;
    for (std::size_t i = 0; i < c.texts.size(); ++i) events.push_back(typed(0.01 * static_cast<double>(i), c.texts[i]));
    const double time = events.back().timestamp;
    const TypingFrameState state = frameAt(time, keys(events));
    ASSERT_EQ(state.chips.size(), 1u);
    EXPECT_EQ(state.chips[0].text, c.expected);
    EXPECT_EQ(state.chips[0].role, Role::typedText);
    EXPECT_LE(graphemeCount(state.chips[0].text), 48u);
  }
}

TEST(TypingRendererTest, SpecialKeysSplitTypedText) {
  const EventTimeline events =
      keys({typed(1.0, "a"), typed(1.05, "b"), special(1.1, "Return"), typed(1.15, "c"), typed(1.2, "d")});
  const TypingFrameState state = frameAt(1.2, events);
  expectChips(state.chips, {chip("ab", Role::typedText, 1 - 0.15 / 0.24), chip("Return", Role::keycap, 1 - 0.1 / 0.24),
                            chip("cd", Role::typedText, 1)});
  EXPECT_FALSE(state.isShortcut);
}

TEST(TypingRendererTest, ModifiedKeysBecomeModifierChipsAndAKeycap) {
  struct Case {
    const char* name;
    KeyEvent key;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"shifted letter", shortcut(1.0, "A", {Mod::shift}), {"⇧", "A"}},
      {"command and shift", shortcut(1.0, "z", {Mod::command, Mod::shift}), {"⌘", "⇧", "z"}},
      {"stored order is kept", shortcut(1.0, "z", {Mod::control, Mod::option, Mod::function}), {"⌃", "⌥", "fn", "z"}},
      {"modified special key", {1.0, "Tab", {Mod::option}, KeyEventContentKind::special, false}, {"⌥", "Tab"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TypingFrameState state = frameAt(1.0, keys({typed(0.9, "x"), c.key}));
    std::vector<std::string> expected{"x"};
    expected.insert(expected.end(), c.expected.begin(), c.expected.end());
    EXPECT_EQ(chipTexts(state), expected);
    EXPECT_EQ(state.chips.back().role, Role::keycap);
    EXPECT_EQ(state.chips[1].role, Role::modifier);
    EXPECT_TRUE(state.isShortcut);
  }
}

TEST(TypingRendererTest, ChipCapDropsTheOldestButNotTheShortcut) {
  const EventTimeline events =
      keys({shortcut(1.0, "c", {Mod::command}), special(1.1, "Tab"), special(1.2, "Tab"), special(1.3, "Return")});
  const TypingFrameState state = frameAt(1.3, events, {.maxVisibleChips = 2});
  EXPECT_EQ(chipTexts(state), (std::vector<std::string>{"Tab", "Return"}));
  EXPECT_TRUE(state.isShortcut);

  // The cap can cut a shortcut's own chips: its newest ones stay.
  EXPECT_EQ(chipTexts(frameAt(1.0, events, {.maxVisibleChips = 1})), std::vector<std::string>{"c"});

  // A shortcut far back in a long burst of plain typing still counts; one before the burst does not.
  std::vector<KeyEvent> typing{special(0.0, "Escape"), shortcut(2.0, "c", {Mod::command})};
  for (int i = 1; i <= 500; ++i) typing.push_back(typed(2.0 + 0.1 * i, i % 40 ? "w" : " "));
  EXPECT_TRUE(frameAt(52.0, keys(typing), {.maxVisibleChips = 3}).isShortcut);
  typing[1] = special(1.0, "Tab");
  typing.front() = shortcut(0.0, "c", {Mod::command});
  EXPECT_FALSE(frameAt(52.0, keys(typing), {.maxVisibleChips = 3}).isShortcut);
}

// The chip planner exactly as described, step by step over the whole burst with the text cut after
// every key: the reference the renderer's bounded walk must agree with.
TypingFrameState referenceFrameState(double time, const std::vector<KeyEvent>& keys, const TypingStyle& style) {
  if (!style.enabled) return TypingFrameState::hidden();
  const auto after =
      std::upper_bound(keys.begin(), keys.end(), time, [](double t, const KeyEvent& key) { return t < key.timestamp; });
  if (after == keys.begin()) return TypingFrameState::hidden();
  const std::size_t last = static_cast<std::size_t>(after - keys.begin()) - 1;
  double age = time - keys[last].timestamp;
  if (age < 0) age = 0;
  if (age > style.holdDurationSeconds + style.fadeDurationSeconds) return TypingFrameState::hidden();
  std::size_t first = last;
  while (first > 0 && keys[first].timestamp - keys[first - 1].timestamp <= style.burstGapSeconds) --first;

  const double pop = style.keyPopDurationSeconds <= 0.0001 ? 0.0001 : style.keyPopDurationSeconds;
  std::vector<TypingChipState> chips;
  std::string buffer;
  double textEmphasis = 0;
  const auto flush = [&] {
    if (buffer.empty()) return;
    chips.push_back(TypingChipState::make(buffer, Role::typedText, textEmphasis));
    buffer.clear();
    textEmphasis = 0;
  };
  bool isShortcut = false;
  for (std::size_t i = first; i <= last; ++i) {
    const KeyEvent& key = keys[i];
    double keyPop = 1 - std::max(time - key.timestamp, 0.0) / pop;
    if (keyPop < 0) keyPop = 0;
    if (key.modifiers.empty() && key.contentKind == KeyEventContentKind::printable) {
      buffer = graphemeSuffix(buffer + key.displayText, 48);
      textEmphasis = std::max(textEmphasis, keyPop);
    } else if (key.modifiers.empty()) {
      flush();
      chips.push_back(TypingChipState::make(key.displayText, Role::keycap, keyPop));
    } else {
      isShortcut = true;
      flush();
      for (const KeyModifier modifier : key.modifiers) {
        chips.push_back(TypingChipState::make(std::string(symbol(modifier)), Role::modifier, keyPop));
      }
      chips.push_back(TypingChipState::make(key.displayText, Role::keycap, keyPop));
    }
  }
  flush();
  const std::size_t cap = static_cast<std::size_t>(std::max(style.maxVisibleChips, 0));
  if (chips.size() > cap) chips.erase(chips.begin(), chips.end() - static_cast<std::ptrdiff_t>(cap));
  if (chips.empty()) return TypingFrameState::hidden();
  const double fade = style.fadeDurationSeconds <= 0.0001 ? 0.0001 : style.fadeDurationSeconds;
  double opacity = age <= style.holdDurationSeconds ? 1 : 1 - (age - style.holdDurationSeconds) / fade;
  if (opacity < 0) opacity = 0;
  return TypingFrameState::make(
      {.visible = opacity > 0.01, .opacity = opacity, .chips = std::move(chips), .isShortcut = isShortcut});
}

TEST(TypingRendererTest, AgreesWithTheStepByStepPlannerOnMixedTyping) {
  const std::string texts[] = {"a", "b", " ", "ß", "e\xCC\x81", "\xCC\x81", "\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA", "中"};
  const std::string specials[] = {"Return", "Tab", "Delete", "←"};
  const double gaps[] = {0.02, 0.08, 0.1, 0.25, 0.42, 0.5, 1.3};
  std::mt19937 random(7);
  const auto pick = [&](std::size_t count) { return std::uniform_int_distribution<std::size_t>(0, count - 1)(random); };

  for (int round = 0; round < 12; ++round) {
    SCOPED_TRACE(round);
    // Long runs of plain typing with the odd special key or shortcut in between.
    std::vector<KeyEvent> events;
    double time = 0.5;
    const int count = 40 + 60 * round;
    for (int i = 0; i < count; ++i) {
      time += pick(6) == 0 ? gaps[pick(std::size(gaps))] : gaps[pick(3)];
      const std::size_t kind = pick(round % 3 == 0 ? 12 : 40);
      if (kind == 0) {
        events.push_back(special(time, specials[pick(std::size(specials))]));
      } else if (kind == 1) {
        std::vector<KeyModifier> modifiers{Mod::command};
        if (pick(2)) modifiers.push_back(Mod::shift);
        events.push_back(shortcut(time, texts[pick(2)], modifiers));
      } else {
        events.push_back(typed(time, texts[pick(std::size(texts))]));
      }
    }
    const EventTimeline timeline = keys(events);
    // One state written over from frame to frame, as a plan does, keeps nothing of earlier frames.
    TypingFrameState reused;
    for (const int cap : {1, 2, 3, 10, 16}) {
      const TypingStyle style{.burstGapSeconds = round % 2 ? 0.42 : 0.3, .maxVisibleChips = cap};
      const TypingKeyIndex index(timeline.keyEvents, style.burstGapSeconds);
      for (std::size_t i = 0; i < events.size(); i += 1 + pick(5)) {
        for (const double offset : {0.0, 0.05, 0.3, 1.2}) {
          const double at = events[i].timestamp + offset;
          SCOPED_TRACE(at);
          const TypingFrameState expected = referenceFrameState(at, events, style);
          ASSERT_EQ(frameAt(at, timeline, style), expected) << "cap " << cap;
          ASSERT_EQ(TypingRenderer().frameState(at, timeline, style, index), expected) << "indexed, cap " << cap;
          TypingRenderer().frameState(at, timeline, style, index, reused);
          ASSERT_EQ(reused, expected) << "reused, cap " << cap;
        }
      }
    }
  }
}

TEST(TypingRendererTest, IndexForOtherKeysOrAnotherGapIsIgnored) {
  const EventTimeline timeline = keys({shortcut(1.0, "s", {Mod::command}), typed(1.1, "a"), typed(1.2, "b")});
  const TypingStyle style;
  const TypingFrameState expected = frameAt(1.3, timeline, style);
  ASSERT_TRUE(expected.isShortcut);
  const TypingKeyIndex otherGap(timeline.keyEvents, 0.05);   // would split every key into its own burst
  const TypingKeyIndex otherKeys(std::vector<KeyEvent>{}, style.burstGapSeconds);
  EXPECT_EQ(TypingRenderer().frameState(1.3, timeline, style, otherGap), expected);
  EXPECT_EQ(TypingRenderer().frameState(1.3, timeline, style, otherKeys), expected);
}

}  // namespace typing_renderer_test
}  // namespace zividadaz
