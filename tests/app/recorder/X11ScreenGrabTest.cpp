// The grab of the root window behind the area overlay, over a red window of the test desktop:
// opaque pixels where the screen is, black where the area leaves it, and a grab that stays as it
// was when a copy of it is painted on.
#include "app/recorder/X11ScreenGrab.h"

#include <gtest/gtest.h>

#include <QImage>

#include <chrono>
#include <cstdint>
#include <thread>

#include "tests/support/TestX11Window.h"

namespace zividadaz::app {
namespace x11_screen_grab_test {

constexpr std::uint32_t kOpaqueRed = 0xFFFF0000;
constexpr std::uint32_t kOpaqueBlack = 0xFF000000;

// The stored word of a pixel, pad byte included (QImage::pixel would hide it).
std::uint32_t word(const QImage& image, int x, int y) {
  return reinterpret_cast<const std::uint32_t*>(image.constScanLine(y))[x];
}

// The grab of `rect` once the red window shows at `redX`, `redY` of it (the server may map it
// after the first request of another connection).
QImage grabShowingRed(const Rect2D& rect, int redX, int redY) {
  QImage image;
  for (int attempt = 0; attempt < 100; ++attempt) {
    image = grabRootArea(rect);
    if (word(image, redX, redY) == kOpaqueRed) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return image;
}

TEST(X11ScreenGrabTest, AnAreaOnTheScreenIsOpaqueEverywhere) {
  const zividadaz::testing::TestX11Window red({300, 200, 120, 80}, 0xFF0000);
  const QImage image = grabShowingRed({300, 200, 120, 80}, 60, 40);
  ASSERT_EQ(image.size(), QSize(120, 80));
  ASSERT_EQ(image.format(), QImage::Format_RGB32);
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) ASSERT_EQ(word(image, x, y), kOpaqueRed) << x << ", " << y;
  }

  // Painting a copy leaves the grab (whose pixels may be the server's shared memory) as it was.
  QImage copy = image;
  copy.setPixel(0, 0, qRgb(0, 0, 255));
  EXPECT_EQ(word(copy, 0, 0), 0xFF0000FFU);
  EXPECT_EQ(word(image, 0, 0), kOpaqueRed);
}

TEST(X11ScreenGrabTest, AnAreaReachingOffTheScreenIsBlackThere) {
  const zividadaz::testing::TestX11Window red({0, 0, 100, 60}, 0xFF0000);
  const QImage image = grabShowingRed({-40, -30, 100, 60}, 50, 40);
  ASSERT_EQ(image.size(), QSize(100, 60));
  EXPECT_EQ(word(image, 10, 10), kOpaqueBlack);  // above and left of the screen
  EXPECT_EQ(word(image, 50, 10), kOpaqueBlack);  // above it
  EXPECT_EQ(word(image, 10, 40), kOpaqueBlack);  // left of it
  EXPECT_EQ(word(image, 40, 30), kOpaqueRed);    // the screen's top-left pixel
  EXPECT_EQ(word(image, 99, 59), kOpaqueRed);
}

}  // namespace x11_screen_grab_test
}  // namespace zividadaz::app
