#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/planning/CursorFrameState.h"
#include "tests/support/JsonDecoding.h"

namespace zividadaz {
namespace cursor_frame_state_test {

using testing::decodeJson;
using testing::expectDecodeFailures;
using testing::roundTrip;

CursorAppearance appearance() {
  return {.identifier = "ibeam-16",
          .pngData = SharedBytes(std::vector<std::uint8_t>{0x89, 'P', 'N', 'G'}),
          .hotSpot = {4, 12},
          .pixelSize = {16, 24}};
}

// No field at its default, so a key mixed up anywhere shows.
CursorFrameState unusualState() {
  return CursorFrameState::make({
      .position = {0.25, 0.75},
      .visible = true,
      .opacity = 0.6,
      .sizeMultiplier = 1.8,
      .highlight = ClickHighlightStyle::halo,
      .highlightProgress = 0.3,
      .highlightIntensity = 0.9,
      .highlightPosition = Vec2{0.2, 0.7},
      .glyph = CursorGlyphKind::iBeam,
      .appearance = appearance(),
      .bodyStyle = CursorBodyStyle::touch,
      .bodyVisible = false,
      .trailPoints = {{0.1, 0.2}, {0.25, 0.75}},
      .trailOpacities = {0.2, 0.6},
  });
}

TEST(CursorFrameStateTest, MakeClampsOpacityAndHighlightNumbers) {
  struct Case {
    double given;
    double expected;
  };
  const Case cases[] = {{-0.5, 0}, {0, 0}, {0.4, 0.4}, {1, 1}, {1.5, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.given);
    const auto state = CursorFrameState::make({
        .position = {0.5, 0.5},
        .visible = true,
        .opacity = c.given,
        .sizeMultiplier = 3.0,
        .highlight = ClickHighlightStyle::ring,
        .highlightProgress = c.given,
        .highlightIntensity = c.given,
        .highlightPosition = std::nullopt,
        .glyph = CursorGlyphKind::arrow,
        .appearance = std::nullopt,
        .bodyStyle = CursorBodyStyle::pointer,
        .bodyVisible = true,
        .trailPoints = {},
        .trailOpacities = {},
    });
    EXPECT_EQ(state.opacity, c.expected);
    EXPECT_EQ(state.highlightProgress, c.expected);
    EXPECT_EQ(state.highlightIntensity, c.expected);
    EXPECT_EQ(state.sizeMultiplier, 3.0);  // copied from the style, never clamped here
  }
}

TEST(CursorFrameStateTest, AbsentHighlightPositionMeansThePointerPosition) {
  const auto state = CursorFrameState::make({
      .position = {0.3, 0.4},
      .visible = true,
      .opacity = 1,
      .sizeMultiplier = 1,
      .highlight = ClickHighlightStyle::none,
      .highlightProgress = 0,
      .highlightIntensity = 0,
      .highlightPosition = std::nullopt,
      .glyph = CursorGlyphKind::arrow,
      .appearance = std::nullopt,
      .bodyStyle = CursorBodyStyle::pointer,
      .bodyVisible = true,
      .trailPoints = {},
      .trailOpacities = {},
  });
  EXPECT_EQ(state.highlightPosition, (Vec2{0.3, 0.4}));
}

TEST(CursorFrameStateTest, JsonRoundTripsWithAndWithoutAppearance) {
  const CursorFrameState withImage = unusualState();
  EXPECT_EQ(roundTrip(withImage), withImage);

  CursorFrameState withoutImage = unusualState();
  withoutImage.appearance.reset();
  const Json json = withoutImage;
  EXPECT_FALSE(json.contains("appearance"));
  EXPECT_EQ(json.size(), 13u);
  EXPECT_EQ(json.at("glyph"), "iBeam");
  EXPECT_EQ(json.at("highlight"), "halo");
  EXPECT_EQ(json.at("bodyStyle"), "touch");
  EXPECT_EQ(roundTrip(withoutImage), withoutImage);
}

TEST(CursorFrameStateTest, DecodingKeepsValuesUnclampedAndReadsNullAppearanceAsNone) {
  Json json = unusualState();
  json["opacity"] = 2.5;
  json["highlightProgress"] = -1;
  json["appearance"] = nullptr;
  const auto state = decodeJson<CursorFrameState>(json.dump());
  EXPECT_EQ(state.opacity, 2.5);
  EXPECT_EQ(state.highlightProgress, -1);
  EXPECT_FALSE(state.appearance.has_value());
}

TEST(CursorFrameStateTest, DecodingFailsOnMissingKeysAndUnknownNames) {
  const auto without = [](const char* key) {
    Json json = unusualState();
    json.erase(key);
    return json.dump();
  };
  const auto replacing = [](const char* key, Json value) {
    Json json = unusualState();
    json[key] = std::move(value);
    return json.dump();
  };
  const std::string texts[] = {without("trailOpacities"), without("highlightPosition"), replacing("glyph", "Arrow"),
                               replacing("highlight", "flash"), replacing("visible", 1)};
  expectDecodeFailures<CursorFrameState>({
      {texts[0].c_str(), JsonDecodeErrorCase::keyNotFound, "trailOpacities"},
      {texts[1].c_str(), JsonDecodeErrorCase::keyNotFound, "highlightPosition"},
      {texts[2].c_str(), JsonDecodeErrorCase::dataCorrupted, "glyph"},
      {texts[3].c_str(), JsonDecodeErrorCase::dataCorrupted, "highlight"},
      {texts[4].c_str(), JsonDecodeErrorCase::typeMismatch, "visible"},
  });
}

TEST(CursorFrameStateTest, EqualStatesHashAlike) {
  const std::hash<CursorFrameState> hash;
  CursorFrameState a = unusualState();
  CursorFrameState b = unusualState();
  a.position.x = 0.0;
  b.position.x = -0.0;
  EXPECT_EQ(a, b);
  EXPECT_EQ(hash(a), hash(b));

  b.trailOpacities.back() = 0.61;
  EXPECT_NE(a, b);
  EXPECT_NE(hash(a), hash(b));
}

}  // namespace cursor_frame_state_test
}  // namespace zividadaz
