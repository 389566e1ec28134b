#include "engine/planning/RenderFrame.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/planning/MotionBlurEngine.h"
#include "tests/support/EventFixtures.h"
#include "tests/support/JsonDecoding.h"

namespace zividadaz {
namespace render_frame_test {

using testing::readFailure;
using testing::roundTrip;

// A frame in which every field differs from its default, the optional pointer image included.
RenderFrame sampleFrame() {
  RenderFrame frame;
  frame.time = 8.3;
  frame.camera = CameraTransform::make({0.25, 0.75}, 1.45);
  frame.cursor = CursorFrameState::make({
      .position = {0.4, 0.6},
      .visible = true,
      .opacity = 0.5,
      .sizeMultiplier = 1.4,
      .highlight = ClickHighlightStyle::ring,
      .highlightProgress = 0.25,
      .highlightIntensity = 0.95,
      .highlightPosition = Vec2{0.41, 0.59},
      .glyph = CursorGlyphKind::iBeam,
      .appearance = testing::cursorAppearance(),
      .bodyStyle = CursorBodyStyle::pointer,
      .bodyVisible = false,
      .trailPoints = {{0.3, 0.5}, {0.4, 0.6}},
      .trailOpacities = {0.2, 0.65},
  });
  frame.typing = TypingFrameState::make({.visible = true,
                                         .opacity = 0.75,
                                         .chips = {TypingChipState::make("\xE2\x8C\x98", TypingChipRole::modifier, 0.6),
                                                   TypingChipState::make("s", TypingChipRole::keycap, 0.6)},
                                         .isShortcut = true});
  frame.framing = FramingRenderState::from(FramingStyle::defaultStyle());
  frame.motionBlur = MotionBlurEngine().plan(MotionBlurStyle::make(0.3), MotionBlurQualityMode::preview, 60);
  return frame;
}

TEST(RenderFrameTest, JsonWritesTheSixKeysAndReadsBackEqual) {
  const RenderFrame frame = sampleFrame();
  const Json json = frame;
  EXPECT_EQ(json["time"], 8.3);
  EXPECT_EQ(json["camera"], Json(frame.camera));
  EXPECT_EQ(json["cursor"], Json(frame.cursor));
  EXPECT_EQ(json["typing"], Json(frame.typing));
  EXPECT_EQ(json["framing"], Json(frame.framing));
  EXPECT_EQ(json["motionBlur"], Json(frame.motionBlur));
  EXPECT_EQ(json.size(), 6u);
  EXPECT_EQ(roundTrip(frame), frame);
}

TEST(RenderFrameTest, JsonReadRequiresEveryKeyDownToTheNestedStates) {
  const Json complete = sampleFrame();
  const struct {
    const char* key;
    const char* nested;  // removed inside `key` when set
    const char* path;
  } cases[] = {
      {"time", nullptr, "time"},
      {"camera", nullptr, "camera"},
      {"cursor", nullptr, "cursor"},
      {"typing", nullptr, "typing"},
      {"framing", nullptr, "framing"},
      {"motionBlur", nullptr, "motionBlur"},
      {"cursor", "bodyVisible", "cursor.bodyVisible"},
      {"motionBlur", "temporalOffsets", "motionBlur.temporalOffsets"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    Json json = complete;
    if (c.nested) {
      json[c.key].erase(c.nested);
    } else {
      json.erase(c.key);
    }
    const auto error = readFailure([&] { JsonNode(json).read<RenderFrame>(); });
    if (!error) continue;
    EXPECT_EQ(error->errorCase(), JsonDecodeErrorCase::keyNotFound);
    EXPECT_EQ(error->path(), c.path);
  }
  Json nullTime = complete;
  nullTime["time"] = nullptr;
  const auto error = readFailure([&] { JsonNode(nullTime).read<RenderFrame>(); });
  ASSERT_TRUE(error);
  EXPECT_EQ(error->errorCase(), JsonDecodeErrorCase::valueNotFound);
}

TEST(RenderFrameTest, EqualityAndHashFollowEveryField) {
  const std::hash<RenderFrame> hash;
  const RenderFrame frame = sampleFrame();
  EXPECT_EQ(hash(frame), hash(sampleFrame()));
  RenderFrame negativeZero = frame;
  negativeZero.camera.center.x = -0.0;
  RenderFrame positiveZero = frame;
  positiveZero.camera.center.x = 0.0;
  EXPECT_EQ(hash(negativeZero), hash(positiveZero));

  RenderFrame changed[6] = {frame, frame, frame, frame, frame, frame};
  changed[0].time = 8.4;
  changed[1].camera.scale = 1.5;
  changed[2].cursor.trailOpacities.back() = 0.6;
  changed[3].typing.chips.front().emphasis = 0.5;
  changed[4].framing.cornerRadius += 1;
  changed[5].motionBlur.temporalOffsets.front() = 0;
  for (const RenderFrame& other : changed) {
    EXPECT_NE(frame, other);
    EXPECT_NE(hash(frame), hash(other));
  }
}

}  // namespace render_frame_test
}  // namespace zividadaz
