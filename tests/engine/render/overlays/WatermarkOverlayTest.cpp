// The watermark: its placement on the whole framed picture, its text, picture and shadow, and
// everything that leaves the frame alone.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/overlays/WatermarkOverlay.h"
#include "tests/support/CraftedPictures.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/TestPictures.h"

namespace zividadaz {
namespace watermark_overlay_test {

using testing::pixelAt;

constexpr std::uint32_t kBackdrop = 0xFF404040;

WatermarkStyle textStyle(std::string_view text, double opacity = 1, bool shadow = false) {
  return WatermarkStyle::make({.enabled = true,
                               .kind = WatermarkKind::text,
                               .text = text,
                               .imagePath = std::nullopt,
                               .opacity = opacity,
                               .widthFraction = 0.18,
                               .marginFraction = 0.035,
                               .anchor = WatermarkAnchor::bottomRight,
                               .shadowEnabled = shadow});
}

WatermarkStyle pictureStyle(std::string_view path) {
  WatermarkStyle style = textStyle("", 1);
  style.kind = WatermarkKind::image;
  style.imagePath = std::string(path);
  return style;
}

FrameLayout layoutOf(int width, int height, double padding = 0) {
  FramingStyle framing;
  framing.padding = padding;
  return FrameLayout::make({static_cast<double>(width), static_cast<double>(height)}, CropRegion::fullFrame(), framing,
                           width, height);
}

// Draws `style` over a grey frame; returns the frame.
media::VideoFrame drawn(const WatermarkOverlay& overlay, int width, int height) {
  media::VideoFrame frame = testing::uniformFrame(width, height, kBackdrop);
  overlay.draw(testing::viewOf(frame));
  return frame;
}

int changedPixels(const media::VideoFrame& frame) {
  int changed = 0;
  for (int y = 0; y < frame.height(); ++y)
    for (int x = 0; x < frame.width(); ++x)
      changed += pixelAt({frame.data(), frame.width(), frame.height(), frame.stride()}, x, y) != kBackdrop;
  return changed;
}

TEST(WatermarkOverlayTest, RectangleSitsByAnchorWithOneMarginFromTheShorterSide) {
  const Rect2D frame{0, 0, 1920, 1080};
  struct Case {
    WatermarkAnchor anchor;
    double x;
    double y;
  };
  // Width 0.18 of 1920 = 345.6, aspect 4 gives 86.4 high; margin 0.035 of 1080 = 37.8.
  for (const Case& c : {Case{WatermarkAnchor::topLeft, 37.8, 1080 - 37.8 - 86.4},
                        Case{WatermarkAnchor::topRight, 1920 - 37.8 - 345.6, 1080 - 37.8 - 86.4},
                        Case{WatermarkAnchor::bottomLeft, 37.8, 37.8},
                        Case{WatermarkAnchor::bottomRight, 1920 - 37.8 - 345.6, 37.8},
                        Case{WatermarkAnchor::center, 960 - 172.8, 540 - 43.2}}) {
    WatermarkStyle style = textStyle("x");
    style.anchor = c.anchor;
    const Rect2D rect = WatermarkOverlay::markRect(frame, style, 4);
    EXPECT_NEAR(rect.x, c.x, 1e-9);
    EXPECT_NEAR(rect.y, c.y, 1e-9);
    EXPECT_NEAR(rect.width, 345.6, 1e-9);
    EXPECT_NEAR(rect.height, 86.4, 1e-9);
  }
  // A flat or degenerate aspect counts as 0.1.
  EXPECT_NEAR(WatermarkOverlay::markRect(frame, textStyle("x"), 0).height, 3456, 1e-9);
  EXPECT_NEAR(WatermarkOverlay::markRect(frame, textStyle("x"), -3).height, 3456, 1e-9);
}

TEST(WatermarkOverlayTest, FontSizeAndShadowFactor) {
  EXPECT_NEAR(WatermarkOverlay::fontSize(1920), 42.24, 1e-9);
  EXPECT_EQ(WatermarkOverlay::fontSize(635), 14);
  EXPECT_EQ(WatermarkOverlay::fontSize(100), 14);
  EXPECT_EQ(WatermarkOverlay::fontSize(2364), 52);
  EXPECT_EQ(WatermarkOverlay::fontSize(5000), 52);
  EXPECT_NEAR(WatermarkOverlay::shadowAlphaFactor(1), 0.45, 1e-12);
  EXPECT_NEAR(WatermarkOverlay::shadowAlphaFactor(0.5), 0.225, 1e-12);
  EXPECT_NEAR(WatermarkOverlay::shadowAlphaFactor(2), 0.55, 1e-12);
}

TEST(WatermarkOverlayTest, TextMarkIsThePaddedLine) {
  const Size2D small = WatermarkOverlay::textMarkSize("Zividadaz", 1920);
  const Size2D longer = WatermarkOverlay::textMarkSize("Zividadaz Zividadaz", 1920);
  // Padding 17.74 each side and 9.29 above and below at 42.24 points.
  EXPECT_GT(small.width, 2 * 17.74 + 42.24 * 2);
  EXPECT_GT(small.height, 2 * 9.29 + 42.24);
  EXPECT_LT(small.height, 2 * 9.29 + 42.24 * 1.6);
  EXPECT_GT(longer.width, small.width * 1.8);
  EXPECT_EQ(longer.height, small.height);
  EXPECT_EQ(WatermarkOverlay::textMarkSize(" \n\t ", 1920).width, 0);
}

TEST(WatermarkOverlayTest, TextDrawsWhiteInTheBottomRightCornerOfTheWholeFrame) {
  // Padding only moves the content: the mark keeps to the frame's corner.
  const WatermarkOverlay overlay(textStyle("Zividadaz"), layoutOf(1920, 1080, 120), {});
  ASSERT_TRUE(overlay.draws());
  const graphics::PixelRect area = overlay.area();
  EXPECT_NEAR(area.x + area.width, 1920 - 37.8, 1);
  EXPECT_NEAR(area.y + area.height, 1080 - 37.8, 1);
  EXPECT_NEAR(area.width, 345.6, 1);
  const media::VideoFrame frame = drawn(overlay, 1920, 1080);
  int white = 0;
  for (int y = area.y; y < area.y + area.height; ++y)
    for (int x = area.x; x < area.x + area.width; ++x)
      white += pixelAt({frame.data(), 1920, 1080, frame.stride()}, x, y) == 0xFFFFFFFF;
  EXPECT_GT(white, 200);
  EXPECT_EQ(changedPixels(frame), changedPixels(drawn(overlay, 1920, 1080)));
  EXPECT_EQ(pixelAt({frame.data(), 1920, 1080, frame.stride()}, area.x - 1, area.y - 1), kBackdrop);
}

TEST(WatermarkOverlayTest, OpacityScalesTheMarkAndItsShadowDarkens) {
  const graphics::PixelRect plain = WatermarkOverlay(textStyle("Zividadaz", 0.5), layoutOf(1920, 1080), {}).area();
  const WatermarkOverlay half(textStyle("Zividadaz", 0.5), layoutOf(1920, 1080), {});
  const media::VideoFrame frame = drawn(half, 1920, 1080);
  int brightest = 0;
  for (int y = plain.y; y < plain.y + plain.height; ++y)
    for (int x = plain.x; x < plain.x + plain.width; ++x)
      brightest = std::max(brightest, static_cast<int>(pixelAt({frame.data(), 1920, 1080, frame.stride()}, x, y) & 0xFF));
  EXPECT_NEAR(brightest, 0x40 + (255 - 0x40) / 2, 2);  // half white over grey

  const WatermarkOverlay shadowed(textStyle("Zividadaz", 1, true), layoutOf(1920, 1080), {});
  EXPECT_EQ(shadowed.area().width, plain.width + 2);  // 1.6 points right and down, rounded
  EXPECT_EQ(shadowed.area().height, plain.height + 2);
  const media::VideoFrame dark = drawn(shadowed, 1920, 1080);
  int darker = 0;
  for (int y = plain.y; y < plain.y + plain.height; ++y)
    for (int x = plain.x; x < plain.x + plain.width; ++x)
      darker += (pixelAt({dark.data(), 1920, 1080, dark.stride()}, x, y) & 0xFF) < 0x40;
  EXPECT_GT(darker, 50);
}

TEST(WatermarkOverlayTest, OpacityAtTheThresholdDisabledOrBlankDrawsNothing) {
  EXPECT_FALSE(WatermarkOverlay(textStyle("Zividadaz", 0.01), layoutOf(640, 360), {}).draws());
  EXPECT_TRUE(WatermarkOverlay(textStyle("Zividadaz", 0.011), layoutOf(640, 360), {}).draws());
  WatermarkStyle disabled = textStyle("Zividadaz");
  disabled.enabled = false;
  EXPECT_FALSE(WatermarkOverlay(disabled, layoutOf(640, 360), {}).draws());
  WatermarkStyle blank = textStyle("Zividadaz");
  blank.text = " \n ";
  for (const WatermarkStyle& style : {disabled, blank, textStyle("Zividadaz", 0.01)}) {
    const WatermarkOverlay overlay(style, layoutOf(640, 360), {});
    EXPECT_EQ(changedPixels(drawn(overlay, 640, 360)), 0);
    EXPECT_TRUE(overlay.area().empty());
  }
}

TEST(WatermarkOverlayTest, PicturesComeFromThePackageOrAnAbsolutePath) {
  testing::TemporaryFolder folder;
  const std::filesystem::path package = folder.path() / "demo.zividadaz";
  std::filesystem::create_directories(package / "marks");
  {
    std::ofstream out(package / "marks" / "red.ppm", std::ios::binary);
    out << "P6\n40 20\n255\n";
    for (int i = 0; i < 40 * 20; ++i) out.write("\xFF\x00\x00", 3);
  }
  std::filesystem::copy_file(package / "marks" / "red.ppm", folder.path() / "outside.ppm");
  std::ofstream(package / "broken.png") << "hello";
  // A small file stating 16,000 pixels a side: refused from its header, never decoded; and small
  // files whose data holds another picture than their header states.
  testing::writeBytes(package / "huge.png", testing::pngStatingSize(16000, 16000));
  testing::writeBytes(package / "canvas.webp", testing::webpOverCanvas(16, 16, 14000, 14000));
  testing::writeBytes(package / "frames.jpg", testing::withFrameHeaderBefore(testing::greyJpeg(12000, 12000), 16, 16));
  testing::writeBytes(package / "rows.png", testing::pngOverRows(100, 100, 3000, 100));

  for (const std::string& path :
       std::vector<std::string>{"marks/red.ppm", " marks/red.ppm\n", (package / "marks" / "red.ppm").string()}) {
    SCOPED_TRACE(path);
    const WatermarkOverlay overlay(pictureStyle(path), layoutOf(1920, 1080), package);
    ASSERT_TRUE(overlay.draws());
    const graphics::PixelRect area = overlay.area();
    EXPECT_NEAR(area.width, 345.6, 1);
    EXPECT_NEAR(area.height, 172.8, 1);
    const media::VideoFrame frame = drawn(overlay, 1920, 1080);
    EXPECT_EQ(pixelAt({frame.data(), 1920, 1080, frame.stride()}, area.x + area.width / 2, area.y + area.height / 2),
              0xFFFF0000u);
  }
  for (const std::string path : {"", "   ", "missing.png", "broken.png", "huge.png", "canvas.webp", "frames.jpg",
                                  "rows.png", "../outside.ppm", "marks"}) {
    SCOPED_TRACE(path);
    EXPECT_FALSE(WatermarkOverlay(pictureStyle(path), layoutOf(1920, 1080), package).draws());
  }
  WatermarkStyle none = pictureStyle("");
  none.imagePath.reset();
  EXPECT_FALSE(WatermarkOverlay(none, layoutOf(1920, 1080), package).draws());
}

TEST(WatermarkOverlayTest, FramesOfAnotherSizeAreLeftAlone) {
  const WatermarkOverlay overlay(textStyle("Zividadaz"), layoutOf(640, 360), {});
  EXPECT_EQ(changedPixels(drawn(overlay, 320, 180)), 0);
}

TEST(WatermarkOverlayTest, ManyThreadsDrawWithOneOverlayAndBuildTheirOwn) {
  const WatermarkOverlay shared(textStyle("Zividadaz", 0.7, true), layoutOf(960, 540), {});
  const media::VideoFrame expected = drawn(shared, 960, 540);
  std::vector<int> differences(8, -1);
  {
    std::vector<std::jthread> threads;
    for (int t = 0; t < 8; ++t) {
      threads.emplace_back([&, t] {
        const WatermarkOverlay own(textStyle("Zividadaz", 0.7, true), layoutOf(960, 540), {});
        int worst = 0;
        for (int round = 0; round < 4; ++round) {
          const media::VideoFrame mine = drawn(round % 2 == 0 ? shared : own, 960, 540);
          worst = std::max(worst, testing::largestChannelDifference({mine.data(), 960, 540, mine.stride()},
                                                                     {expected.data(), 960, 540, expected.stride()}));
        }
        differences[static_cast<std::size_t>(t)] = worst;
      });
    }
  }
  for (const int difference : differences) EXPECT_EQ(difference, 0);
}

}  // namespace watermark_overlay_test
}  // namespace zividadaz
