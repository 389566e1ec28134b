#include <gtest/gtest.h>

#include "app/editor/canvas/CropEditorHandle.h"
#include "app/editor/preview/PreviewGeometry.h"
#include "tests/app/editor/PreviewExpectations.h"

namespace zividadaz::app {
namespace crop_editor_handle_test {

using zividadaz::testing::expectRect;
using zividadaz::testing::expectRegion;

// A picture of 400 x 200 at (10, 20): 5 % is 20 x 10.
constexpr Rect2D kPicture{10, 20, 400, 200};
constexpr Rect2D kSelection{110, 70, 200, 100};

TEST(CropEditorHandleTest, EachHandleMovesItsOwnTwoEdges) {
  struct Case {
    CropEditorHandle handle;
    Vec2 translation;
    Rect2D expected;
  };
  const Case cases[] = {
      {CropEditorHandle::topLeft, {-30, -20}, {80, 50, 230, 120}},
      {CropEditorHandle::topRight, {30, -20}, {110, 50, 230, 120}},
      {CropEditorHandle::bottomLeft, {-30, 20}, {80, 70, 230, 120}},
      {CropEditorHandle::bottomRight, {30, 20}, {110, 70, 230, 120}},
      {CropEditorHandle::bottomRight, {0, 0}, kSelection},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.handle));
    expectRect(resizedRect(c.handle, kSelection, c.translation, kPicture), c.expected);
  }
}

TEST(CropEditorHandleTest, ACornerStopsAtThePictureAndAtTheMinimumSize) {
  struct Case {
    const char* name;
    CropEditorHandle handle;
    Vec2 translation;
    Rect2D expected;
  };
  const Case cases[] = {
      {"past the opposite corner: 5 % at the old top-left", CropEditorHandle::bottomRight, {-500, -500},
       {110, 70, 20, 10}},
      {"40 pt beyond the left edge", CropEditorHandle::topLeft, {-140, 0}, {10, 70, 300, 100}},
      {"beyond the bottom-right", CropEditorHandle::bottomRight, {1000, 1000}, {110, 70, 300, 150}},
      {"past the opposite corner the other way", CropEditorHandle::topLeft, {900, 900}, {290, 160, 20, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    expectRect(resizedRect(c.handle, kSelection, c.translation, kPicture), c.expected);
  }
}

TEST(CropEditorHandleTest, DraggingTopLeftOutLeavesTheRightEdgeOfTheRegion) {
  const CropRegion origin{0.25, 0.25, 0.5, 0.5};
  const Rect2D start = PreviewGeometry::cropSelectionRect(origin, kPicture);
  const Rect2D rect = resizedRect(CropEditorHandle::topLeft, start, {-(start.x - kPicture.x) - 40, 0}, kPicture);
  const CropRegion region = PreviewGeometry::cropRegion(rect, kPicture);
  EXPECT_EQ(region.x, 0);
  EXPECT_NEAR(region.maxX(), 0.75, 1e-12);
  EXPECT_NEAR(region.y, 0.25, 1e-12);
}

TEST(CropEditorHandleTest, MovingKeepsTheSizeAndStopsAtTheFrame) {
  struct Case {
    const char* name;
    CropRegion origin;
    Vec2 translation;
    CropRegion expected;
  };
  const Case cases[] = {
      {"right and up in view points", {0.25, 0.25, 0.5, 0.5}, {40, -20}, {0.35, 0.35, 0.5, 0.5}},
      {"the full frame goes nowhere", CropRegion::fullFrame(), {120, -80}, CropRegion::fullFrame()},
      {"down by the picture's height meets the bottom", {0.25, 0.4, 0.5, 0.5}, {0, 200}, {0.25, 0, 0.5, 0.5}},
      {"no movement", {0.25, 0.4, 0.5, 0.5}, {0, 0}, {0.25, 0.4, 0.5, 0.5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    expectRegion(movedRegion(c.origin, c.translation, kPicture), c.expected);
  }
  // A picture without area moves by the points themselves rather than dividing by zero.
  expectRegion(movedRegion({0.25, 0.25, 0.5, 0.5}, {0.1, 0}, {}), {0.35, 0.25, 0.5, 0.5});
}

}  // namespace crop_editor_handle_test
}  // namespace zividadaz::app
