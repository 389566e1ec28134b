// Runs on the test desktop (Xvfb with RandR, MIT-SHM, Composite and XFixes).
#include "engine/desktop/XcbShareableContent.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/desktop/XcbHandles.h"
#include "engine/desktop/XcbScreenGrabber.h"
#include "engine/desktop/XcbShmRing.h"
#include "tests/support/TestX11Window.h"

namespace zividadaz::desktop {
namespace xcb_shareable_content_test {

using testing::TestX11Window;

std::optional<XcbWindow> listed(std::uint32_t id) {
  const XcbShareableContent content = queryShareableContent(std::nullopt);
  const auto found = std::find_if(content.windows.begin(), content.windows.end(),
                                  [id](const XcbWindow& window) { return window.windowID == id; });
  if (found == content.windows.end()) return std::nullopt;
  return *found;
}

// The colour of the pixel at (x, y) of a grab, as 0xRRGGBB.
std::uint32_t pixelAt(const XcbGrabbedImage& image, int x, int y) {
  const std::uint8_t* p = image.pixels + static_cast<std::ptrdiff_t>(y) * image.stride + 4 * x;
  return static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[1]) << 8 | p[0];
}

TEST(XcbShareableContentTest, TheTestScreenIsOneMainDisplayFromRandR) {
  const XcbShareableContent content = queryShareableContent(std::nullopt);
  ASSERT_EQ(content.displays.size(), 1u);
  const XcbDisplay& main = content.displays.front();
  EXPECT_EQ(main.frame, (Rect2D{0, 0, 1920, 1080}));
  EXPECT_EQ(main.pixelsWide, 1920);
  EXPECT_EQ(main.pixelsHigh, 1080);
  EXPECT_NE(main.displayID, 0u);
}

TEST(XcbShareableContentTest, WindowsComeFromTheClientListWhileOnScreen) {
  TestX11Window window({30, 40, 120, 90}, 0x336699, "ContentTest");
  const std::optional<XcbWindow> found = listed(window.id());
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(found->frame, (Rect2D{30, 40, 120, 90}));
  EXPECT_EQ(found->applicationID, "ContentTest");
  EXPECT_EQ(found->processID, static_cast<std::int32_t>(getpid()));

  window.unmap();
  EXPECT_FALSE(listed(window.id()).has_value());
  EXPECT_THROW(queryShareableContent(std::string(":9999")), XcbError);
}

TEST(XcbScreenGrabberTest, WindowGrabsShowTheWindowAndFollowItsSize) {
  TestX11Window window({200, 150, 64, 48}, 0x20c040);
  const auto grabber = XcbScreenGrabber::forWindow(std::nullopt, window.id());
  std::optional<XcbGrabbedImage> image = grabber->grab();
  ASSERT_TRUE(image.has_value());
  ASSERT_EQ(image->width, 64);
  ASSERT_EQ(image->height, 48);
  EXPECT_EQ(pixelAt(*image, 0, 0), 0x20c040u);
  EXPECT_EQ(pixelAt(*image, 63, 47), 0x20c040u);
  EXPECT_EQ(grabber->frame(), (Rect2D{200, 150, 64, 48}));

  // A picture from before the resize stays readable while held: the larger grab goes elsewhere.
  window.resize(100, 30);
  window.moveTo(300, 310);
  std::optional<XcbGrabbedImage> resized = grabber->grab();
  ASSERT_TRUE(resized.has_value());
  EXPECT_EQ(resized->width, 100);
  EXPECT_EQ(resized->height, 30);
  EXPECT_EQ(pixelAt(*resized, 99, 29), 0x20c040u);
  EXPECT_EQ(pixelAt(*image, 63, 47), 0x20c040u);
  EXPECT_EQ(grabber->frame(), (Rect2D{300, 310, 100, 30}));

  window.destroy();
  EXPECT_THROW(grabber->grab(), XcbError);
}

TEST(XcbScreenGrabberTest, AreaGrabsAreClippedToTheScreenAndTheCursorIsKnown) {
  const auto grabber = XcbScreenGrabber::forArea(std::nullopt, {1900, 1000, 100, 100});
  const std::optional<XcbGrabbedImage> image = grabber->grab(XcbCursorGrab::take);
  ASSERT_TRUE(image.has_value());
  EXPECT_EQ(image->width, 20);
  EXPECT_EQ(image->height, 80);
  for (int round = 0; round < 2; ++round) {
    // The first reads the picture asked for with the grab, the second asks afresh.
    SCOPED_TRACE(round);
    const XcbCursorImage* cursor = grabber->cursor();
    ASSERT_NE(cursor, nullptr);
    EXPECT_GT(cursor->width, 0);
    EXPECT_EQ(cursor->pixels.size(), static_cast<std::size_t>(cursor->width) * cursor->height);
  }
}

// Four pictures may be held at once, each in a segment of its own; a fifth grab is refused
// without waiting, and a picture let go makes room again. Held pictures outlive the grabber.
TEST(XcbScreenGrabberTest, HeldPicturesKeepTheirSegmentsAndAFifthGrabIsRefused) {
  TestX11Window window({10, 20, 32, 16}, 0x102030);
  auto grabber = XcbScreenGrabber::forArea(std::nullopt, {10, 20, 32, 16});
  std::vector<XcbGrabbedImage> held;
  for (std::size_t index = 0; index < XcbShmRing::kSegments; ++index) {
    std::optional<XcbGrabbedImage> image = grabber->grab();
    ASSERT_TRUE(image.has_value()) << index;
    for (const XcbGrabbedImage& other : held) EXPECT_NE(other.pixels, image->pixels);
    held.push_back(std::move(*image));
  }
  EXPECT_FALSE(grabber->grab().has_value());

  // A held picture is not written by later grabs: mark one, free another, grab again.
  held[1].pixels[0] = 0x7f;
  const std::uint8_t* freed = held[2].pixels;
  held.erase(held.begin() + 2);
  std::optional<XcbGrabbedImage> again = grabber->grab();
  ASSERT_TRUE(again.has_value());
  EXPECT_EQ(again->pixels, freed);
  EXPECT_EQ(pixelAt(*again, 31, 15), 0x102030u);
  EXPECT_EQ(held[1].pixels[0], 0x7f);

  grabber.reset();
  EXPECT_EQ(pixelAt(*again, 0, 0), 0x102030u);
  EXPECT_EQ(pixelAt(held[0], 31, 15), 0x102030u);
}

}  // namespace xcb_shareable_content_test
}  // namespace zividadaz::desktop
