#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/planning/TypingChipState.h"
#include "engine/planning/TypingFrameState.h"
#include "tests/support/JsonDecoding.h"

namespace zividadaz {
namespace typing_frame_state_test {

using testing::decodeJson;
using testing::expectDecodeFailures;
using testing::roundTrip;

TEST(TypingFrameStateTest, MakeClampsEmphasisAndOpacity) {
  struct Case {
    double given;
    double expected;
  };
  const Case cases[] = {{-0.2, 0}, {0, 0}, {0.58, 0.58}, {1, 1}, {7, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.given);
    EXPECT_EQ(TypingChipState::make("s", TypingChipRole::keycap, c.given).emphasis, c.expected);
    EXPECT_EQ(TypingFrameState::make({.visible = true, .opacity = c.given, .chips = {}, .isShortcut = false}).opacity,
              c.expected);
  }
}

TEST(TypingFrameStateTest, HiddenStateIsInvisibleAndEmpty) {
  const TypingFrameState hidden = TypingFrameState::hidden();
  EXPECT_FALSE(hidden.visible);
  EXPECT_EQ(hidden.opacity, 0);
  EXPECT_TRUE(hidden.chips.empty());
  EXPECT_FALSE(hidden.isShortcut);
}

TEST(TypingFrameStateTest, JsonRoundTripsWithRoleRawStrings) {
  const TypingFrameState state =
      TypingFrameState::make({.visible = true,
                              .opacity = 0.75,
                              .chips = {TypingChipState::make("hey", TypingChipRole::typedText, 0),
                                        TypingChipState::make("⌘", TypingChipRole::modifier, 0.5),
                                        TypingChipState::make("s", TypingChipRole::keycap, 0.5)},
                              .isShortcut = true});
  const Json json = state;
  EXPECT_EQ(json.at("chips").at(0).at("role"), "typedText");
  EXPECT_EQ(json.at("chips").at(1).at("role"), "modifier");
  EXPECT_EQ(json.at("chips").at(2).at("role"), "keycap");
  EXPECT_EQ(roundTrip(state), state);
  EXPECT_EQ(fromRaw<TypingChipRole>("Keycap"), std::nullopt);
}

TEST(TypingFrameStateTest, DecodingRequiresEveryKeyAndDoesNotClamp) {
  const auto chip = decodeJson<TypingChipState>(R"({"text": "a", "role": "keycap", "emphasis": 3})");
  EXPECT_EQ(chip.emphasis, 3);
  const auto state =
      decodeJson<TypingFrameState>(R"({"visible": true, "opacity": -1, "chips": [], "isShortcut": false})");
  EXPECT_EQ(state.opacity, -1);

  expectDecodeFailures<TypingChipState>({
      {R"({"text": "a", "role": "keycap"})", JsonDecodeErrorCase::keyNotFound, "emphasis"},
      {R"({"text": "a", "role": "shortcut", "emphasis": 1})", JsonDecodeErrorCase::dataCorrupted, "role"},
  });
  expectDecodeFailures<TypingFrameState>({
      {R"({"visible": true, "opacity": 1, "isShortcut": false})", JsonDecodeErrorCase::keyNotFound, "chips"},
      {R"({"visible": true, "opacity": 1, "chips": [{"text": "a", "role": "keycap"}], "isShortcut": false})",
       JsonDecodeErrorCase::keyNotFound, "chips[0].emphasis"},
  });
}

TEST(TypingFrameStateTest, EqualStatesHashAlike) {
  const std::hash<TypingFrameState> hash;
  const auto chips = [](double emphasis) {
    return std::vector<TypingChipState>{TypingChipState::make("a", TypingChipRole::typedText, emphasis)};
  };
  EXPECT_EQ(hash(TypingFrameState::make({.visible = true, .opacity = 1, .chips = chips(0.0), .isShortcut = false})),
            hash(TypingFrameState::make({.visible = true, .opacity = 1, .chips = chips(-0.0), .isShortcut = false})));
  EXPECT_NE(hash(TypingFrameState::make({.visible = true, .opacity = 1, .chips = chips(0.5), .isShortcut = false})),
            hash(TypingFrameState::make({.visible = true, .opacity = 1, .chips = chips(0.5), .isShortcut = true})));
}

}  // namespace typing_frame_state_test
}  // namespace zividadaz
