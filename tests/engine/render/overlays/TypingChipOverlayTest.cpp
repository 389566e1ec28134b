// Key-press chips: sizes, which chips fit, colours while fading, and the drawn panel.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/render/overlays/TypingChipOverlay.h"
#include "tests/support/TestPictures.h"

namespace zividadaz {
namespace typing_chip_overlay_test {

using testing::pixelAt;
using Overlay = TypingChipOverlay;

constexpr std::uint32_t kBackdrop = 0xFF808080;

FrameLayout layoutOf(int width, int height) {
  return FrameLayout::make({static_cast<double>(width), static_cast<double>(height)}, CropRegion::fullFrame(),
                           FramingStyle{}, width, height);
}

TypingFrameState stateOf(std::vector<TypingChipState> chips, double opacity = 1) {
  TypingFrameState state;
  state.visible = true;
  state.opacity = opacity;
  state.chips = std::move(chips);
  return state;
}

TypingChipState chip(std::string text, TypingChipRole role = TypingChipRole::keycap, double emphasis = 0) {
  return {std::move(text), role, emphasis};
}

media::VideoFrame drawn(const Overlay& overlay, const TypingFrameState& state, int width, int height) {
  media::VideoFrame frame = testing::uniformFrame(width, height, kBackdrop);
  Overlay::Scratch scratch;
  overlay.draw(testing::viewOf(frame), state, scratch);
  return frame;
}

// The rows and columns that changed, as (left, top, right, bottom); all -1 when none.
std::array<int, 4> changedBox(const media::VideoFrame& frame) {
  std::array<int, 4> box{-1, -1, -1, -1};
  for (int y = 0; y < frame.height(); ++y)
    for (int x = 0; x < frame.width(); ++x) {
      if (pixelAt({frame.data(), frame.width(), frame.height(), frame.stride()}, x, y) == kBackdrop) continue;
      if (box[0] < 0) box = {x, y, x, y};
      box = {std::min(box[0], x), std::min(box[1], y), std::max(box[2], x), std::max(box[3], y)};
    }
  return box;
}

TEST(TypingChipOverlayTest, SizesFollowTheFrameWidthAndTheRole) {
  EXPECT_EQ(Overlay::baseFontSize(1920), 24);
  EXPECT_NEAR(Overlay::maxPanelWidth(1920), 820, 1e-9);
  EXPECT_EQ(Overlay::baseFontSize(640), 14);
  EXPECT_NEAR(Overlay::maxPanelWidth(640), 524.8, 1e-9);

  const std::string eighteen(18, 'a');
  const std::string nineteen(19, 'a');
  struct Case {
    TypingChipState chip;
    double fontSize;
    double height;
  };
  for (const Case& c : {Case{chip(eighteen, TypingChipRole::typedText), 22.08, 37},
                        Case{chip(nineteen, TypingChipRole::typedText), 19.68, 34},
                        Case{chip("é€ü", TypingChipRole::typedText), 22.08, 37},  // characters, not bytes
                        Case{chip("⌘", TypingChipRole::modifier), 21.6, 36},
                        Case{chip("Return"), 21.6, 36}}) {
    SCOPED_TRACE(c.chip.text);
    EXPECT_NEAR(Overlay::chipFontSize(c.chip, 24), c.fontSize, 1e-9);
    EXPECT_EQ(Overlay::chipHeight(Overlay::chipFontSize(c.chip, 24)), c.height);
  }
  EXPECT_EQ(Overlay::chipWidth(0, TypingChipRole::modifier), 34);
  EXPECT_EQ(Overlay::chipWidth(30.2, TypingChipRole::typedText), 63);
  EXPECT_EQ(Overlay::chipWidth(30.2, TypingChipRole::keycap), 57);
  EXPECT_NEAR(Overlay::panelLift(1080), 59.4, 1e-9);
  EXPECT_EQ(Overlay::panelLift(300), 18);
}

TEST(TypingChipOverlayTest, OldestChipsGoFirstButOneAlwaysStays) {
  const std::vector<double> widths{100, 200, 300};
  EXPECT_EQ(Overlay::droppedChips(widths, 1000), 0u);
  EXPECT_EQ(Overlay::droppedChips(widths, 100 + 200 + 300 + 16 + 36), 0u);
  EXPECT_EQ(Overlay::droppedChips(widths, 100 + 200 + 300 + 16 + 35), 1u);
  EXPECT_EQ(Overlay::droppedChips(widths, 400), 2u);
  EXPECT_EQ(Overlay::droppedChips(std::vector<double>{5000}, 400), 0u);
}

TEST(TypingChipOverlayTest, FadingDimsThePanelButNotTheText) {
  const Overlay::ChipColors strong = Overlay::chipColors(TypingChipRole::typedText, 1.4, 1);
  const Overlay::ChipColors one = Overlay::chipColors(TypingChipRole::typedText, 1, 1);
  EXPECT_EQ(strong.fill.alpha, one.fill.alpha);
  EXPECT_EQ(strong.fill.red, one.fill.red);
  EXPECT_NEAR(one.fill.alpha, 0.97, 1e-12);
  const Overlay::ChipColors none = Overlay::chipColors(TypingChipRole::keycap, -2, 0.5);
  EXPECT_NEAR(none.fill.alpha, 0.325, 1e-12);
  EXPECT_NEAR(none.stroke.alpha, 0.14, 1e-12);
  EXPECT_NEAR(Overlay::panelFill(0.5).alpha, 0.41, 1e-12);
  EXPECT_NEAR(Overlay::panelShadowAlpha(0.5), 0.24, 1e-12);
  EXPECT_NEAR(Overlay::glowAlphaFactor(0.5), 0.11, 1e-12);
  EXPECT_EQ(Overlay::kTextColor.alpha, 1);

  // Drawn at a low opacity the text still reaches its full colour.
  const Overlay overlay(layoutOf(1280, 720));
  const media::VideoFrame frame = drawn(overlay, stateOf({chip("W")}, 0.1), 1280, 720);
  int textPixels = 0;
  for (int y = 600; y < 720; ++y)
    for (int x = 560; x < 720; ++x) {
      const std::uint32_t p = pixelAt({frame.data(), 1280, 720, frame.stride()}, x, y);
      textPixels += (p & 0xFF) >= 0xF8 && ((p >> 16) & 0xFF) >= 0xF0;
    }
  EXPECT_GT(textPixels, 5);
}

TEST(TypingChipOverlayTest, PanelSitsAtTheBottomCentreAndGrowsWithItsChips) {
  const Overlay overlay(layoutOf(1920, 1080));
  const std::array<int, 4> one = changedBox(drawn(overlay, stateOf({chip("A")}), 1920, 1080));
  const std::array<int, 4> two = changedBox(drawn(overlay, stateOf({chip("A"), chip("B")}), 1920, 1080));
  ASSERT_GE(one[0], 0);
  // Centred (the glow spreads evenly), its bitmap's lower edge 59.4 above the bottom.
  EXPECT_NEAR((one[0] + one[2]) / 2.0, 960, 3);
  EXPECT_LT(one[3], 1080 - 40);
  EXPECT_GT(one[3], 1080 - 60);
  EXPECT_GT(two[2] - two[0], one[2] - one[0] + 30);
  // Empty text draws as "?".
  const media::VideoFrame empty = drawn(overlay, stateOf({chip("")}), 1920, 1080);
  const media::VideoFrame question = drawn(overlay, stateOf({chip("?")}), 1920, 1080);
  EXPECT_EQ(testing::largestChannelDifference({empty.data(), 1920, 1080, empty.stride()},
                                              {question.data(), 1920, 1080, question.stride()}),
            0);
}

TEST(TypingChipOverlayTest, HiddenFadedOrEmptyRowsLeaveTheFrame) {
  const Overlay overlay(layoutOf(640, 360));
  TypingFrameState hidden = stateOf({chip("A")});
  hidden.visible = false;
  for (const TypingFrameState& state : {hidden, stateOf({chip("A")}, 0.01), stateOf({})}) {
    EXPECT_EQ(changedBox(drawn(overlay, state, 640, 360))[0], -1);
  }
  EXPECT_GE(changedBox(drawn(overlay, stateOf({chip("A")}, 0.011), 640, 360))[0], 0);
  EXPECT_EQ(changedBox(drawn(overlay, stateOf({chip("A")}), 320, 180))[0], -1);  // another size
}

TEST(TypingChipOverlayTest, ThreadsDrawWithTheirOwnScratch) {
  const Overlay overlay(layoutOf(960, 540));
  const TypingFrameState state = stateOf({chip("⌘", TypingChipRole::modifier, 0.5), chip("hello", TypingChipRole::typedText, 1)});
  const media::VideoFrame expected = drawn(overlay, state, 960, 540);
  std::vector<int> worst(8, -1);
  {
    std::vector<std::jthread> threads;
    for (int t = 0; t < 8; ++t) {
      threads.emplace_back([&, t] {
        Overlay::Scratch scratch;
        int difference = 0;
        for (int round = 0; round < 3; ++round) {
          media::VideoFrame frame = testing::uniformFrame(960, 540, kBackdrop);
          overlay.draw(testing::viewOf(frame), state, scratch);
          difference = std::max(difference, testing::largestChannelDifference(
                                                {frame.data(), 960, 540, frame.stride()},
                                                {expected.data(), 960, 540, expected.stride()}));
        }
        worst[static_cast<std::size_t>(t)] = difference;
      });
    }
  }
  for (const int difference : worst) EXPECT_EQ(difference, 0);
}

// One thread's scratch drawing a burst frame by frame: whatever it keeps from the frame before,
// every frame equals the same row drawn afresh over the same picture.
TEST(TypingChipOverlayTest, AScratchKeptBetweenFramesDrawsWhatAFreshOneDraws) {
  const Overlay wide(layoutOf(960, 540));
  const Overlay narrow(layoutOf(640, 360));
  const std::vector<TypingChipState> many(12, chip("longer text", TypingChipRole::typedText));
  std::vector<TypingChipState> manyRenamed = many;
  manyRenamed.front().text = "first";  // dropped from the row: not shown either way
  struct Step {
    const char* what;
    const Overlay* overlay;
    TypingFrameState state;
    std::uint32_t backdrop;
  };
  const std::vector<Step> steps{
      {"first", &wide, stateOf({chip("a")}), kBackdrop},
      {"the same row over another picture", &wide, stateOf({chip("a")}), 0xFF204060},
      {"a chip more", &wide, stateOf({chip("a"), chip("b")}), kBackdrop},
      {"another text", &wide, stateOf({chip("a"), chip("c")}), kBackdrop},
      {"another role", &wide, stateOf({chip("a"), chip("c", TypingChipRole::modifier)}), kBackdrop},
      {"emphasis", &wide, stateOf({chip("a"), chip("c", TypingChipRole::modifier, 0.5)}), kBackdrop},
      {"fading", &wide, stateOf({chip("a"), chip("c", TypingChipRole::modifier, 0.5)}, 0.6), kBackdrop},
      {"fading on", &wide, stateOf({chip("a"), chip("c", TypingChipRole::modifier, 0.5)}, 0.3), kBackdrop},
      {"hidden", &wide, TypingFrameState::hidden(), kBackdrop},
      {"back after hiding", &wide, stateOf({chip("a"), chip("c", TypingChipRole::modifier, 0.5)}, 0.3), kBackdrop},
      {"another frame size", &narrow, stateOf({chip("a"), chip("c", TypingChipRole::modifier, 0.5)}, 0.3), kBackdrop},
      {"too many chips", &narrow, stateOf(many), kBackdrop},
      {"a dropped chip changed", &narrow, stateOf(manyRenamed), kBackdrop},
      {"back to the first size", &wide, stateOf(many), kBackdrop},
  };
  Overlay::Scratch kept;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    const int width = step.overlay == &wide ? 960 : 640;
    const int height = step.overlay == &wide ? 540 : 360;
    media::VideoFrame expected = testing::uniformFrame(width, height, step.backdrop);
    Overlay::Scratch fresh;
    step.overlay->draw(testing::viewOf(expected), step.state, fresh);
    media::VideoFrame frame = testing::uniformFrame(width, height, step.backdrop);
    step.overlay->draw(testing::viewOf(frame), step.state, kept);
    EXPECT_EQ(testing::largestChannelDifference({frame.data(), width, height, frame.stride()},
                                                {expected.data(), width, height, expected.stride()}),
              0);
  }
}

}  // namespace typing_chip_overlay_test
}  // namespace zividadaz
