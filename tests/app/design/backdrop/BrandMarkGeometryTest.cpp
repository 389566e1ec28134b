// The application mark's lengths for a requested size.
#include <gtest/gtest.h>

#include <limits>

#include "app/design/backdrop/BrandMarkGeometry.h"

namespace zividadaz::app {
namespace brand_mark_geometry_test {

TEST(BrandMarkGeometryTest, SmallOrUnusableSizesDrawAt48) {
  for (const double size : {20.0, 0.0, -5.0, 48.0, std::numeric_limits<double>::quiet_NaN(),
                            std::numeric_limits<double>::infinity()}) {
    SCOPED_TRACE(size);
    const BrandMarkGeometry g = BrandMarkGeometry::forSize(size);
    EXPECT_DOUBLE_EQ(g.height, 48);
    EXPECT_DOUBLE_EQ(g.width, 48.96);
  }
}

TEST(BrandMarkGeometryTest, TheRecordDotSitsUpAndRightOfTheCentre) {
  const BrandMarkGeometry g = BrandMarkGeometry::forSize(100);
  EXPECT_DOUBLE_EQ(g.width, 102);
  EXPECT_DOUBLE_EQ(g.core, 76);
  EXPECT_DOUBLE_EQ(g.lens, 51.68);
  EXPECT_NEAR(g.dot, 18.24, 1e-9);
  EXPECT_NEAR(g.dotRight, 24.48, 1e-9);
  EXPECT_NEAR(g.dotUp, 15.2, 1e-9);
  // The plate's shadow (blur 22, 14 down) stays inside the margin.
  EXPECT_GE(g.shadowMargin, 3 * 11 + 14);
}

}  // namespace brand_mark_geometry_test
}  // namespace zividadaz::app
