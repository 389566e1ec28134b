#include "engine/graphics/VectorPath.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace zividadaz::graphics {
namespace vector_path_test {

using K = PathElementKind;

std::vector<K> kinds(const VectorPath& path) {
  std::vector<K> result;
  for (const PathElement& element : path.elements()) result.push_back(element.kind);
  return result;
}

// Shoelace area of the polygon through every end point of the path's first subpath. Positive runs
// clockwise on a y-down screen.
double signedArea(const VectorPath& path) {
  std::vector<PathPoint> points;
  for (const PathElement& element : path.elements()) {
    if (element.kind == K::close) break;
    points.push_back(element.end());
  }
  double twice = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const PathPoint& a = points[i];
    const PathPoint& b = points[(i + 1) % points.size()];
    twice += a.x * b.y - b.x * a.y;
  }
  return twice / 2;
}

TEST(VectorPathTest, RectangleRunsFromItsOriginAlongTheTopEdgeAndCloses) {
  VectorPath path;
  path.addRect(1, 2, 3, 4);
  EXPECT_EQ(kinds(path), (std::vector{K::move, K::line, K::line, K::line, K::close}));
  const auto elements = path.elements();
  EXPECT_EQ(elements[0].points[0], (PathPoint{1, 2}));
  EXPECT_EQ(elements[1].points[0], (PathPoint{4, 2}));
  EXPECT_EQ(elements[2].points[0], (PathPoint{4, 6}));
  EXPECT_EQ(elements[3].points[0], (PathPoint{1, 6}));
  EXPECT_GT(signedArea(path), 0);
}

TEST(VectorPathTest, EllipseIsFourQuarterArcsRunningAgainstRectangles) {
  VectorPath path;
  path.addEllipse(2, 8, 13.5, 13.5);
  EXPECT_EQ(kinds(path), (std::vector{K::move, K::cubic, K::cubic, K::cubic, K::cubic, K::close}));
  const auto elements = path.elements();
  EXPECT_EQ(elements[0].points[0], (PathPoint{15.5, 14.75}));  // right-hand middle
  EXPECT_EQ(elements[1].end(), (PathPoint{8.75, 8}));          // top
  EXPECT_EQ(elements[4].end(), elements[0].points[0]);
  // Opposite sign to a rectangle: the non-zero rule then cuts holes where they overlap.
  EXPECT_LT(signedArea(path), 0);
  // The arcs touch the box at its four middles and nowhere beyond it.
  EXPECT_EQ(path.bounds(), (PathBounds{2, 8, 15.5, 21.5}));
}

TEST(VectorPathTest, PolygonNeedsTwoPoints) {
  VectorPath path;
  const std::array<PathPoint, 1> single{{{3, 3}}};
  path.addPolygon(single);
  EXPECT_TRUE(path.empty());
  EXPECT_EQ(path.bounds(), std::nullopt);
}

TEST(VectorPathTest, BoundsFollowTheCurveNotItsControlPoints) {
  VectorPath path;
  path.moveTo({0, 0});
  path.cubicTo({0, 10}, {10, 10}, {10, 0});  // peaks at y = 7.5 for t = 0.5
  path.close();
  path.moveTo({-2, 1});  // a subpath start counts even before anything is drawn from it
  const auto box = path.bounds();
  ASSERT_TRUE(box.has_value());
  EXPECT_DOUBLE_EQ(box->minX, -2);
  EXPECT_DOUBLE_EQ(box->minY, 0);
  EXPECT_DOUBLE_EQ(box->maxX, 10);
  EXPECT_DOUBLE_EQ(box->maxY, 7.5);
}

TEST(VectorPathTest, CurveStartsAfterCloseAtTheClosedSubpathsStart) {
  // The cubic after `close` begins where the pen returned to, (0, 0), and overshoots to x = -2.25.
  VectorPath path;
  path.moveTo({0, 0});
  path.lineTo({10, 0});
  path.close();
  path.cubicTo({-3, 0}, {-3, 4}, {0, 4});
  EXPECT_EQ(kinds(path), (std::vector{K::move, K::line, K::close, K::move, K::cubic}));
  EXPECT_EQ(path.elements()[3].points[0], (PathPoint{0, 0}));
  EXPECT_DOUBLE_EQ(path.bounds()->minX, -2.25);
}

TEST(VectorPathTest, LineWithoutOpenSubpathMovesFirst) {
  VectorPath path;
  path.lineTo({3, 4});
  path.close();
  path.close();  // nothing open: ignored
  path.lineTo({5, 5});
  EXPECT_EQ(kinds(path), (std::vector{K::move, K::line, K::close, K::move, K::line}));
  EXPECT_EQ(path.elements()[0].points[0], (PathPoint{3, 4}));
  EXPECT_EQ(path.elements()[3].points[0], (PathPoint{3, 4}));
}

TEST(VectorPathTest, TransformScalesThenOffsetsEveryPoint) {
  VectorPath path;
  path.moveTo({1, 2});
  path.cubicTo({3, 4}, {5, 6}, {7, 8});
  path.close();
  const VectorPath moved = path.transformed({2, -1, 10, 20});
  const auto elements = moved.elements();
  EXPECT_EQ(elements[0].points[0], (PathPoint{12, 18}));
  EXPECT_EQ(elements[1].points, (std::array<PathPoint, 3>{{{16, 16}, {20, 14}, {24, 12}}}));
  EXPECT_EQ(elements[2], (PathElement{K::close, {}}));
  // The pen of the transformed path stands on the transformed subpath start.
  VectorPath continued = moved;
  continued.lineTo({0, 0});
  EXPECT_EQ(continued.elements()[3].points[0], (PathPoint{12, 18}));
}

TEST(VectorPathTest, AppendKeepsBothElementListsAndTheLastPen) {
  VectorPath first;
  first.addRect(0, 0, 1, 1);
  VectorPath second;
  second.moveTo({5, 5});
  second.lineTo({6, 5});
  VectorPath joined = first;
  joined.append(second);
  joined.append(VectorPath{});
  joined.lineTo({6, 6});
  EXPECT_EQ(kinds(joined), (std::vector{K::move, K::line, K::line, K::line, K::close, K::move, K::line, K::line}));
  EXPECT_EQ(joined.bounds(), (PathBounds{0, 0, 6, 6}));
}

}  // namespace vector_path_test
}  // namespace zividadaz::graphics
