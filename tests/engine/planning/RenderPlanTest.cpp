#include "engine/planning/RenderPlan.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/planning/MotionBlurEngine.h"
#include "tests/support/EventFixtures.h"

namespace zividadaz {
namespace render_plan_test {

CursorFrameState cursor(double x, std::optional<CursorAppearance> appearance, std::vector<Vec2> trailPoints,
                        std::vector<double> trailOpacities) {
  return {.position = {x, 1 - x},
          .visible = x > 0.3,
          .opacity = x / 2,
          .sizeMultiplier = 1 + x,
          .highlight = x > 0.5 ? ClickHighlightStyle::halo : ClickHighlightStyle::none,
          .highlightProgress = x / 3,
          .highlightIntensity = x / 4,
          .highlightPosition = {x / 5, x / 6},
          .glyph = x > 0.6 ? CursorGlyphKind::iBeam : CursorGlyphKind::arrow,
          .appearance = std::move(appearance),
          .bodyStyle = x > 0.7 ? CursorBodyStyle::touch : CursorBodyStyle::pointer,
          .bodyVisible = x < 0.8,
          .trailPoints = std::move(trailPoints),
          .trailOpacities = std::move(trailOpacities)};
}

TypingFrameState typing(std::vector<TypingChipState> chips, bool isShortcut = false) {
  return {.visible = !chips.empty(), .opacity = chips.empty() ? 0 : 0.8, .chips = std::move(chips),
          .isShortcut = isShortcut};
}

RenderFrame frame(double time, CursorFrameState cursor, TypingFrameState typing, const FramingRenderState& framing,
                  const MotionBlurPlan& blur) {
  return {time, {{time / 10, 0.5}, 1 + time}, std::move(cursor), std::move(typing), framing, blur};
}

// Frames whose lists vary in length from none to several, with pointer images that repeat in a
// row, come back after another one, and are equal without sharing their bytes.
std::vector<RenderFrame> sampleFrames(const FramingRenderState& framing, const MotionBlurPlan& blur) {
  const CursorAppearance arrow = testing::cursorAppearance("arrow", "arrow image");
  const CursorAppearance beam = testing::cursorAppearance("ibeam", "beam image");
  const CursorAppearance arrowCopy = testing::cursorAppearance("arrow", "arrow image");
  const TypingChipState command{"\xE2\x8C\x98", TypingChipRole::modifier, 0.6};
  const TypingChipState typed{"h\xC3\xA9llo w\xC3\xB6rld", TypingChipRole::typedText, 1};
  const TypingChipState empty{"", TypingChipRole::keycap, 0};
  return {
      frame(0, cursor(0.1, std::nullopt, {}, {}), typing({}), framing, blur),
      frame(1, cursor(0.2, arrow, {{0.1, 0.2}}, {0.5}), typing({typed}), framing, blur),
      frame(2, cursor(0.4, arrowCopy, {{0.3, 0.4}, {0.5, 0.6}, {0.7, 0.8}}, {0.1, 0.2, 0.3}),
            typing({command, empty, typed}, true), framing, blur),
      frame(3, cursor(0.6, beam, {{0.9, 0.1}}, {}), typing({}), framing, blur),
      frame(4, cursor(0.8, arrow, {}, {0.25, 0.5}), typing({empty}), framing, blur),
      frame(5, cursor(0.9, std::nullopt, {{0.2, 0.2}, {0.3, 0.3}}, {0.4, 0.6}), typing({typed, command}), framing,
            blur),
  };
}

void build(RenderPlan& plan, const std::vector<RenderFrame>& frames) {
  plan.clear(frames.front().framing, frames.front().motionBlur);
  for (const RenderFrame& f : frames) plan.append(f.time, f.camera, f.cursor, f.typing);
}

TEST(RenderPlanTest, FramesReadBackAsAppended) {
  const FramingRenderState framing = FramingRenderState::from(FramingStyle::defaultStyle());
  const MotionBlurPlan blur = MotionBlurEngine().plan(MotionBlurStyle::make(0.3), MotionBlurQualityMode::export_, 60);
  const std::vector<RenderFrame> frames = sampleFrames(framing, blur);
  RenderPlan plan;
  EXPECT_TRUE(plan.empty());
  build(plan, frames);
  ASSERT_EQ(plan.size(), frames.size());
  for (std::size_t i = 0; i < frames.size(); ++i) EXPECT_EQ(plan.frame(i), frames[i]) << i;
  EXPECT_THROW(plan.frame(frames.size()), std::out_of_range);

  // Reading over a frame that held longer lists and an image leaves nothing of them behind, in
  // every order.
  RenderFrame reused = frames[2];
  for (const std::size_t i : {0, 2, 5, 1, 3, 4, 2, 0}) {
    plan.readFrame(i, reused);
    EXPECT_EQ(reused, frames[i]) << i;
  }
}

TEST(RenderPlanTest, RebuildingReplacesEveryFrameAndTheSharedStates) {
  const FramingRenderState framing = FramingRenderState::from(FramingStyle::defaultStyle());
  const MotionBlurPlan blur = MotionBlurEngine().plan(MotionBlurStyle::make(0.3), MotionBlurQualityMode::export_, 60);
  FramingStyle padded = FramingStyle::defaultStyle();
  padded.padding = 40;
  const FramingRenderState otherFraming = FramingRenderState::from(padded);
  const MotionBlurPlan otherBlur = MotionBlurEngine().plan(MotionBlurStyle::make(0), MotionBlurQualityMode::preview, 60);

  const std::vector<RenderFrame> first = sampleFrames(framing, blur);
  std::vector<RenderFrame> second = sampleFrames(otherFraming, otherBlur);
  second.erase(second.begin(), second.begin() + 2);  // starts with chips, a trail and an image
  RenderPlan plan;
  build(plan, first);
  const RenderPlan kept = plan;
  build(plan, second);
  ASSERT_EQ(plan.size(), second.size());
  for (std::size_t i = 0; i < second.size(); ++i) EXPECT_EQ(plan.frame(i), second[i]) << i;
  // A copy taken before is a value of its own.
  ASSERT_EQ(kept.size(), first.size());
  for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(kept.frame(i), first[i]) << i;

  plan.clear(framing, blur);
  EXPECT_TRUE(plan.empty());
}

}  // namespace render_plan_test
}  // namespace zividadaz
