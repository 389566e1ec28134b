// Coverage of the rounded content rectangle: whole pixels inside, parts on fractional edges,
// less at the corners, nothing beyond the canvas.
#include <gtest/gtest.h>

#include "engine/graphics/CoverageMask.h"

namespace zividadaz::graphics {
namespace coverage_mask_test {

TEST(CoverageMaskTest, SquareRectangleCoversWholePixels) {
  CoverageMask mask;
  mask.buildRoundedRect(2, 3, 12, 8, 0, 0, 20, 20);
  EXPECT_EQ(mask.bounds(), (PixelRect{2, 3, 10, 5}));
  EXPECT_EQ(mask.row(3)[0], 255);
  EXPECT_EQ(mask.fullBegin(5), 2);
  EXPECT_EQ(mask.fullEnd(5), 12);
}

TEST(CoverageMaskTest, FractionalEdgesCoverPartly) {
  CoverageMask mask;
  mask.buildRoundedRect(1.5, 0, 4.25, 2, 0, 0, 10, 10);
  EXPECT_EQ(mask.bounds(), (PixelRect{1, 0, 4, 2}));
  EXPECT_EQ(mask.row(0)[0], 128);
  EXPECT_EQ(mask.row(0)[3], 64);
  EXPECT_EQ(mask.fullBegin(0), 2);
  EXPECT_EQ(mask.fullEnd(0), 4);
}

TEST(CoverageMaskTest, RoundedCornersCoverLess) {
  CoverageMask mask;
  mask.buildRoundedRect(0, 0, 100, 60, 20, 20, 100, 60);
  EXPECT_EQ(mask.row(0)[0], 0);
  EXPECT_EQ(mask.row(59)[99], 0);
  EXPECT_EQ(mask.row(30)[0], 255);
  EXPECT_EQ(mask.row(0)[50], 255);
  EXPECT_GT(mask.fullBegin(0), 10);
  EXPECT_EQ(mask.fullBegin(30), 0);
  // Radii beyond half a side are held to it: a full ellipse's edge, not a crash.
  mask.buildRoundedRect(0, 0, 10, 10, 900, 900, 10, 10);
  EXPECT_EQ(mask.row(5)[5], 255);
  EXPECT_EQ(mask.row(0)[0], 0);
}

TEST(CoverageMaskTest, ClipsToTheCanvasAndIgnoresEmptyShapes) {
  CoverageMask mask;
  mask.buildRoundedRect(-5, -5, 5, 5, 0, 0, 3, 3);
  EXPECT_EQ(mask.bounds(), (PixelRect{0, 0, 3, 3}));
  mask.buildRoundedRect(5, 5, 5, 9, 0, 0, 10, 10);
  EXPECT_TRUE(mask.bounds().empty());
}

}  // namespace coverage_mask_test
}  // namespace zividadaz::graphics
