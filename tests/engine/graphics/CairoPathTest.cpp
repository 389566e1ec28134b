#include "engine/graphics/CairoPath.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/graphics/CairoHandles.h"
#include "tests/support/PathRaster.h"

namespace zividadaz::graphics {
namespace cairo_path_test {

struct CopiedElement {
  cairo_path_data_type_t type;
  std::vector<PathPoint> points;
  friend bool operator==(const CopiedElement&, const CopiedElement&) = default;
};

std::vector<CopiedElement> copyBack(cairo_t* context) {
  const CairoPathPtr copied{cairo_copy_path(context)};
  EXPECT_EQ(copied->status, CAIRO_STATUS_SUCCESS);
  std::vector<CopiedElement> result;
  for (int i = 0; i < copied->num_data; i += copied->data[i].header.length) {
    const cairo_path_data_t* data = &copied->data[i];
    CopiedElement element{data->header.type, {}};
    for (int p = 1; p < data->header.length; ++p) element.points.push_back({data[p].point.x, data[p].point.y});
    result.push_back(element);
  }
  return result;
}

TEST(CairoPathTest, ReplaysEveryElementInOrder) {
  const CairoSurfacePtr surface{cairo_image_surface_create(CAIRO_FORMAT_A8, 16, 16)};
  const CairoContextPtr context{cairo_create(surface.get())};
  VectorPath path;
  path.moveTo({1, 2});
  path.lineTo({3.5, 2});
  path.cubicTo({4, 4}, {5, 6.25}, {7, 8});
  path.close();

  appendPath(context.get(), path);

  // Cairo reports the pen's return to the subpath start after a close as a move of its own.
  const std::vector<CopiedElement> expected{
      {CAIRO_PATH_MOVE_TO, {{1, 2}}},
      {CAIRO_PATH_LINE_TO, {{3.5, 2}}},
      {CAIRO_PATH_CURVE_TO, {{4, 4}, {5, 6.25}, {7, 8}}},
      {CAIRO_PATH_CLOSE_PATH, {}},
      {CAIRO_PATH_MOVE_TO, {{1, 2}}},
  };
  EXPECT_EQ(copyBack(context.get()), expected);
}

TEST(CairoPathTest, DrawsInUserSpaceWithTheNonZeroRule) {
  // A rectangle inside an ellipse, scaled 4x by the context: the rectangle stays a hole.
  VectorPath path;
  path.addEllipse(0, 0, 10, 10);
  path.addRect(3, 3, 4, 4);
  const testing::PathRaster raster(path, 4, 40, 40);
  EXPECT_EQ(raster.coverageAt(5, 5), 0);
  EXPECT_EQ(raster.coverageAt(5, 1.5), 255);
  EXPECT_EQ(raster.coverageAt(0.5, 0.5), 0);  // outside the ellipse, inside its box
}

}  // namespace cairo_path_test
}  // namespace zividadaz::graphics
