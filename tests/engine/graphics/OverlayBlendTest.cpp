// Laying a small premultiplied overlay over a frame, clipped to it.
#include <gtest/gtest.h>

#include "engine/graphics/OverlayBlend.h"
#include "tests/support/TestPictures.h"

namespace zividadaz::graphics {
namespace overlay_blend_test {

using zividadaz::testing::pixelAt;

TEST(OverlayBlendTest, BlendsSourceOverAndClipsToTheTarget) {
  media::VideoFrame frame = zividadaz::testing::uniformFrame(4, 4, 0xFF204060);
  media::VideoFrame overlay = zividadaz::testing::uniformFrame(2, 2, 0x80400000);  // half-covering, premultiplied
  BgraView over = zividadaz::testing::viewOf(overlay);
  over.row(0)[3] = 0;  // first pixel: transparent
  over.row(0)[0] = over.row(0)[1] = over.row(0)[2] = 0;
  over.row(1)[4] = 0xFF;  // last pixel: opaque
  over.row(1)[5] = over.row(1)[6] = 0;
  over.row(1)[7] = 0xFF;
  BgraView target = zividadaz::testing::viewOf(frame);
  drawOver(target, -1, 3, over);  // only the overlay's top-right pixel lands, at (0, 3)
  EXPECT_EQ(pixelAt(target, 0, 3), 0xFF502030u);  // R 0x40 + 0x20 · 127/255, B 0x60 · 127/255
  EXPECT_EQ(pixelAt(target, 1, 3), 0xFF204060u);
  drawOver(target, 2, 0, over);
  EXPECT_EQ(pixelAt(target, 2, 0), 0xFF204060u);  // transparent: untouched
  EXPECT_EQ(pixelAt(target, 3, 1), 0xFF0000FFu);  // opaque: replaced
}

TEST(OverlayBlendTest, SubviewIsClippedToTheView) {
  media::VideoFrame frame = zividadaz::testing::uniformFrame(4, 4, 0);
  const BgraView view = zividadaz::testing::viewOf(frame);
  const BgraView part = subview(view, {2, 1, 5, 2});
  EXPECT_EQ(part.width, 2);
  EXPECT_EQ(part.height, 2);
  EXPECT_EQ(part.data, view.row(1) + 8);
  EXPECT_TRUE(subview(view, {4, 0, 2, 2}).empty());
}

}  // namespace overlay_blend_test
}  // namespace zividadaz::graphics
