#include "engine/planning/CursorGlyph.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>

#include "engine/support/storage/JsonReader.h"
#include "engine/support/storage/JsonWriter.h"
#include "tests/support/PathRaster.h"

namespace zividadaz {
namespace cursor_glyph_test {

using graphics::PathElementKind;
using graphics::PathPoint;
using K = CursorGlyphKind;

TEST(CursorGlyphTest, EveryOutlineIsMadeOfClosedSubpaths) {
  // Subpaths and curves per glyph: every ellipse adds four cubics, nothing else curves.
  struct Case {
    K kind;
    int subpaths;
    int cubics;
  };
  const Case cases[] = {
      {K::arrow, 1, 0},           {K::pointingHand, 1, 0},     {K::crosshair, 5, 4},
      {K::iBeam, 3, 0},           {K::openHand, 1, 0},         {K::closedHand, 1, 0},
      {K::resizeHorizontal, 1, 0}, {K::resizeVertical, 1, 0}, {K::contextualMenu, 3, 4},
      {K::alias, 1, 0},           {K::copy, 2, 0},             {K::notAllowed, 2, 4},
      {K::zoomIn, 4, 4},          {K::zoomOut, 3, 4},          {K::resizeDiagonalNWSE, 3, 0},
      {K::resizeDiagonalNESW, 3, 0},
  };
  ASSERT_EQ(std::size(cases), allCases<K>().size());
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(rawValue(c.kind)));
    const graphics::VectorPath path = CursorGlyph::path(c.kind);
    ASSERT_FALSE(path.empty());
    int moves = 0;
    int closes = 0;
    int cubics = 0;
    bool open = false;
    for (const auto& element : path.elements()) {
      switch (element.kind) {
        case PathElementKind::move:
          EXPECT_FALSE(open) << "a subpath was left open";
          open = true;
          ++moves;
          break;
        case PathElementKind::close:
          open = false;
          ++closes;
          break;
        case PathElementKind::cubic:
          ++cubics;
          [[fallthrough]];
        case PathElementKind::line:
          EXPECT_TRUE(open);
          break;
      }
    }
    EXPECT_FALSE(open);
    EXPECT_EQ(moves, c.subpaths);
    EXPECT_EQ(closes, c.subpaths);
    EXPECT_EQ(cubics, c.cubics);
  }
}

TEST(CursorGlyphTest, BoundsOfTheGlyphBox) {
  const auto arrow = CursorGlyph::path(K::arrow).bounds();
  ASSERT_TRUE(arrow.has_value());
  EXPECT_EQ(*arrow, (graphics::PathBounds{0.5, 0.5, 19.1, 28.6}));

  const auto nesw = CursorGlyph::path(K::resizeDiagonalNESW).bounds();
  ASSERT_TRUE(nesw.has_value());
  EXPECT_EQ(nesw->minX, 0);
  EXPECT_EQ(nesw->minY, 2);
}

TEST(CursorGlyphTest, ContextualMenuStartsWithTheWholeArrow) {
  const graphics::VectorPath arrow = CursorGlyph::path(K::arrow);
  const graphics::VectorPath menu = CursorGlyph::path(K::contextualMenu);
  ASSERT_GT(menu.elements().size(), arrow.elements().size());
  EXPECT_TRUE(std::equal(arrow.elements().begin(), arrow.elements().end(), menu.elements().begin()));
  EXPECT_EQ(menu.elements()[arrow.elements().size()].kind, PathElementKind::move);
}

TEST(CursorGlyphTest, NonZeroFillLeavesTheCutOutsEmpty) {
  // Glyph points sampled on a 10 px per point raster. Rectangles run against ellipses, so where a
  // bar overlaps an ellipse the winding number is 0. Where the two bars of zoomIn cross, it is
  // -1 + 1 + 1: that square of the plus stays filled, as the outline draws it.
  struct Case {
    K kind;
    PathPoint point;
    bool filled;
    const char* what;
  };
  const Case cases[] = {
      {K::zoomIn, {8.75, 12}, false, "plus, upper arm"},
      {K::zoomIn, {6, 14.75}, false, "plus, left arm"},
      {K::zoomIn, {5, 11}, true, "lens beside the plus"},
      {K::zoomIn, {8.75, 14.75}, true, "lens centre, where the arms cross"},
      {K::zoomIn, {18, 8.5}, true, "handle"},
      {K::zoomOut, {6, 14.75}, false, "minus"},
      {K::zoomOut, {8.75, 12}, true, "lens above the minus"},
      {K::crosshair, {10, 8}, false, "upper arm inside the ring"},
      {K::crosshair, {8, 10}, false, "left arm inside the ring"},
      {K::crosshair, {10, 3}, true, "upper arm outside the ring"},
      {K::crosshair, {10, 10}, true, "ring centre"},
      {K::contextualMenu, {18.5, 23}, false, "dot in the menu badge"},
      {K::contextualMenu, {16, 23}, true, "menu badge"},
      {K::contextualMenu, {3, 10}, true, "arrow body"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(rawValue(c.kind)) + ": " + c.what);
    const testing::PathRaster raster(CursorGlyph::path(c.kind), 10, 300, 300);
    EXPECT_EQ(raster.coverageAt(c.point.x, c.point.y), c.filled ? 255 : 0);
  }
}

TEST(CursorGlyphTest, FourGlyphsAreAnchoredByTheirTopLeftTip) {
  for (K kind : allCases<K>()) {
    SCOPED_TRACE(std::string(rawValue(kind)));
    const bool tip = kind == K::arrow || kind == K::pointingHand || kind == K::contextualMenu || kind == K::alias;
    EXPECT_EQ(CursorGlyph::usesTopLeftTipHotspot(kind), tip);
  }
}

TEST(CursorGlyphTest, RawStringsAreTheCaseNamesMatchedExactly) {
  EXPECT_EQ(fromRaw<K>("resizeDiagonalNWSE"), K::resizeDiagonalNWSE);
  EXPECT_EQ(caseIndex(K::resizeDiagonalNWSE), 14u);
  EXPECT_EQ(fromRaw<K>("ResizeDiagonalNWSE"), std::nullopt);
  EXPECT_EQ(fromRaw<K>("arrow "), std::nullopt);

  const Json written = Json{{"glyph", K::iBeam}};
  EXPECT_EQ(written.at("glyph"), "iBeam");
  const Json read = parseJsonText(R"({"glyph": "iBeam", "other": "Arrow"})");
  const JsonNode root(read);
  EXPECT_EQ(root.required<K>("glyph"), K::iBeam);
  try {
    (void)root.required<K>("other");
    FAIL() << "an unknown glyph name was accepted";
  } catch (const JsonDecodeError& error) {
    EXPECT_EQ(error.errorCase(), JsonDecodeErrorCase::dataCorrupted);
    EXPECT_EQ(error.path(), "other");
  }
}

}  // namespace cursor_glyph_test
}  // namespace zividadaz
