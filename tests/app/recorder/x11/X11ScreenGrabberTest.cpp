// The grab of the root window behind the area overlay, over a red window of the test desktop:
// opaque pixels where the screen is, black where the area leaves it, the dimming baked in, and a
// grab that stays as it was when a copy is painted on or the kept segment is grabbed into again.
#include "app/recorder/x11/X11ScreenGrabber.h"

#include <gtest/gtest.h>

#include <QImage>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <thread>

#include "tests/support/TestX11Window.h"

namespace zividadaz::app {
namespace x11_screen_grabber_test {

constexpr std::uint32_t kOpaqueRed = 0xFFFF0000;
constexpr std::uint32_t kOpaqueBlack = 0xFF000000;

// The stored word of a pixel, pad byte included (QImage::pixel would hide it).
std::uint32_t word(const QImage& image, int x, int y) {
  return reinterpret_cast<const std::uint32_t*>(image.constScanLine(y))[x];
}

// The grab of `rect` once a test window shows `colour` at `x`, `y` of it (the server may map it
// after the first request of another connection).
QImage grabShowing(X11ScreenGrabber& grabber, const Rect2D& rect, int x, int y, std::uint32_t colour = kOpaqueRed) {
  QImage image;
  for (int attempt = 0; attempt < 100; ++attempt) {
    image = grabber.grab(rect);
    if (word(image, x, y) == colour) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return image;
}

TEST(X11ScreenGrabberTest, AnAreaOnTheScreenIsOpaqueEverywhere) {
  const zividadaz::testing::TestX11Window red({300, 200, 120, 80}, 0xFF0000);
  X11ScreenGrabber grabber;
  const QImage image = grabShowing(grabber, {300, 200, 120, 80}, 60, 40);
  ASSERT_EQ(image.size(), QSize(120, 80));
  ASSERT_EQ(image.format(), QImage::Format_RGB32);
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) ASSERT_EQ(word(image, x, y), kOpaqueRed) << x << ", " << y;
  }

  // Painting a copy leaves the grab as it was.
  QImage copy = image;
  copy.setPixel(0, 0, qRgb(0, 0, 255));
  EXPECT_EQ(word(copy, 0, 0), 0xFF0000FFU);
  EXPECT_EQ(word(image, 0, 0), kOpaqueRed);
}

TEST(X11ScreenGrabberTest, AnAreaReachingOffTheScreenIsBlackThere) {
  const zividadaz::testing::TestX11Window red({0, 0, 100, 60}, 0xFF0000);
  X11ScreenGrabber grabber;
  const QImage image = grabShowing(grabber, {-40, -30, 100, 60}, 50, 40);
  ASSERT_EQ(image.size(), QSize(100, 60));
  EXPECT_EQ(word(image, 10, 10), kOpaqueBlack);  // above and left of the screen
  EXPECT_EQ(word(image, 50, 10), kOpaqueBlack);  // above it
  EXPECT_EQ(word(image, 10, 40), kOpaqueBlack);  // left of it
  EXPECT_EQ(word(image, 40, 30), kOpaqueRed);    // the screen's top-left pixel
  EXPECT_EQ(word(image, 99, 59), kOpaqueRed);
}

TEST(X11ScreenGrabberTest, TheBrightnessScalesEveryColourChannel) {
  const zividadaz::testing::TestX11Window colours({500, 300, 40, 40}, 0xFF8040);
  X11ScreenGrabber grabber;
  (void)grabShowing(grabber, {500, 300, 40, 40}, 0, 0, 0xFFFF8040);
  struct Case {
    double brightness;
    std::uint32_t expected;
  } cases[] = {
      {1.0, 0xFFFF8040},
      {0.7, 0xFFB25A2D},  // 255, 128 and 64 times 179 / 256, rounded
      {0.0, kOpaqueBlack},
      {-1.0, kOpaqueBlack},
      {2.0, 0xFFFF8040},
      {std::nan(""), kOpaqueBlack},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.brightness);
    const QImage image = grabber.grab({500, 300, 40, 40}, c.brightness);
    EXPECT_EQ(word(image, 0, 0), c.expected);
    EXPECT_EQ(word(image, 39, 39), c.expected);
  }
}

TEST(X11ScreenGrabberTest, AGrabKeepsItsPixelsWhenTheKeptSegmentIsGrabbedIntoAgain) {
  const zividadaz::testing::TestX11Window red({700, 100, 60, 40}, 0xFF0000);
  const zividadaz::testing::TestX11Window blue({800, 100, 200, 100}, 0x0000FF);
  X11ScreenGrabber grabber;
  const QImage first = grabShowing(grabber, {700, 100, 60, 40}, 30, 20);
  ASSERT_EQ(word(first, 30, 20), kOpaqueRed);
  // A larger area next (a new segment), then a smaller one of the same segment.
  const QImage larger = grabShowing(grabber, {800, 100, 200, 100}, 100, 50, 0xFF0000FF);
  EXPECT_EQ(word(larger, 100, 50), 0xFF0000FFU);
  const QImage smaller = grabber.grab({820, 110, 30, 30});
  EXPECT_EQ(word(smaller, 15, 15), 0xFF0000FFU);
  EXPECT_EQ(word(larger, 100, 50), 0xFF0000FFU);
  for (int y = 0; y < first.height(); ++y) {
    for (int x = 0; x < first.width(); ++x) ASSERT_EQ(word(first, x, y), kOpaqueRed) << x << ", " << y;
  }
}

}  // namespace x11_screen_grabber_test
}  // namespace zividadaz::app
