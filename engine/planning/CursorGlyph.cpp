#include "engine/planning/CursorGlyph.h"

#include <array>
#include <span>

namespace zividadaz::CursorGlyph {
namespace {

using graphics::PathPoint;
using graphics::VectorPath;

// Points of each polygon, in drawing order (glyph points, y down).
constexpr std::array<PathPoint, 7> kArrow{{
    {0.5, 0.5}, {0.5, 26}, {6.8, 19}, {10.5, 28.6}, {14.3, 27.1}, {10.9, 17.9}, {19.1, 17.9}}};
constexpr std::array<PathPoint, 12> kPointingHand{{
    {7.5, 3}, {11.5, 3}, {11.5, 15}, {13, 13.5}, {16, 13.5}, {18.5, 16}, {18.5, 21}, {15, 24}, {8, 24}, {4.5, 20.5},
    {4.5, 9}, {7.5, 9}}};
constexpr std::array<PathPoint, 16> kOpenHand{{
    {5, 8}, {7, 8}, {7, 3}, {9, 3}, {9, 8}, {11, 8}, {11, 2}, {13, 2}, {13, 9}, {15, 9}, {15, 4}, {17, 4}, {17, 16},
    {13.5, 23}, {8, 23}, {5, 19}}};
constexpr std::array<PathPoint, 8> kClosedHand{{
    {5, 10}, {18, 10}, {20.5, 12.5}, {20.5, 18.5}, {15.5, 23.5}, {8, 23.5}, {4.5, 19.5}, {4.5, 12}}};
constexpr std::array<PathPoint, 10> kResizeHorizontal{{
    {2, 13}, {7.5, 8}, {7.5, 11}, {17.5, 11}, {17.5, 8}, {23, 13}, {17.5, 18}, {17.5, 15}, {7.5, 15}, {7.5, 18}}};
constexpr std::array<PathPoint, 10> kResizeVertical{{
    {13, 2}, {18, 7.5}, {15, 7.5}, {15, 17.5}, {18, 17.5}, {13, 23}, {8, 17.5}, {11, 17.5}, {11, 7.5}, {8, 7.5}}};
constexpr std::array<PathPoint, 15> kAlias{{
    {3, 8.5}, {10, 8.5}, {10, 5.6}, {17, 12}, {10, 18.4}, {10, 15.5}, {3, 15.5}, {3, 22}, {1, 24}, {1, 14.8}, {8, 14.8},
    {8, 9.2}, {1, 9.2}, {1, 0}, {3, 2}}};
constexpr std::array<PathPoint, 4> kNotAllowedBar{{{6, 18}, {8.2, 20.2}, {20.2, 8.2}, {18, 6}}};
constexpr std::array<PathPoint, 4> kMagnifierHandle{{{13.2, 7}, {16.5, 3.8}, {22.8, 10.1}, {19.6, 13.3}}};
constexpr std::array<PathPoint, 4> kNWSEShaft{{{5, 21}, {8, 24}, {24, 8}, {21, 5}}};
constexpr std::array<PathPoint, 3> kNWSEHeadLow{{{2, 22}, {9, 22}, {2, 15}}};
constexpr std::array<PathPoint, 3> kNWSEHeadHigh{{{22, 2}, {22, 9}, {15, 2}}};
constexpr std::array<PathPoint, 4> kNESWShaft{{{5, 5}, {8, 2}, {24, 18}, {21, 21}}};
constexpr std::array<PathPoint, 3> kNESWHeadLow{{{22, 24}, {15, 24}, {22, 17}}};
constexpr std::array<PathPoint, 3> kNESWHeadHigh{{{0, 2}, {7, 2}, {0, 9}}};

using K = CursorGlyphKind;

struct PolygonGlyph {
  K kind;
  std::span<const PathPoint> points;
};

// Glyphs whose whole outline is one polygon.
constexpr std::array kSinglePolygonGlyphs{
    PolygonGlyph{K::arrow, kArrow},
    PolygonGlyph{K::pointingHand, kPointingHand},
    PolygonGlyph{K::openHand, kOpenHand},
    PolygonGlyph{K::closedHand, kClosedHand},
    PolygonGlyph{K::resizeHorizontal, kResizeHorizontal},
    PolygonGlyph{K::resizeVertical, kResizeVertical},
    PolygonGlyph{K::alias, kAlias},
};

VectorPath polygon(std::span<const PathPoint> points) {
  VectorPath path;
  path.reserve(points.size() + 2);
  path.addPolygon(points);
  return path;
}

VectorPath singlePolygon(K kind) {
  for (const PolygonGlyph& glyph : kSinglePolygonGlyphs) {
    if (glyph.kind == kind) return polygon(glyph.points);
  }
  // A value outside the enumeration (only reachable by casting) draws the arrow.
  return polygon(kArrow);
}

// The magnifiers: a lens with a minus, or for zoomIn a plus, cut into it, and a handle.
void addMagnifier(VectorPath& path, K kind) {
  path.addEllipse(2, 8, 13.5, 13.5);
  if (kind == K::zoomIn) path.addRect(8, 11, 1.5, 7.5);
  path.addRect(5, 14, 7.5, 1.5);
  path.addPolygon(kMagnifierHandle);
}

// A double-headed diagonal arrow: the shaft, then both heads.
void addDiagonalArrow(VectorPath& path, std::span<const PathPoint> shaft, std::span<const PathPoint> firstHead,
                      std::span<const PathPoint> secondHead) {
  path.addPolygon(shaft);
  path.addPolygon(firstHead);
  path.addPolygon(secondHead);
}

}  // namespace

VectorPath path(CursorGlyphKind kind) {
  VectorPath path;
  switch (kind) {
    case K::crosshair:
      path.addRect(8.8, 1, 2.4, 8.5);
      path.addRect(8.8, 16, 2.4, 8.5);
      path.addRect(1, 8.8, 8.5, 2.4);
      path.addRect(16, 8.8, 8.5, 2.4);
      path.addEllipse(6.5, 6.5, 7, 7);
      return path;
    case K::iBeam:
      path.addRect(4, 1, 12, 3);
      path.addRect(8.2, 4, 3.6, 18);
      path.addRect(4, 22, 12, 3);
      return path;
    case K::contextualMenu:
      path = polygon(kArrow);
      path.addEllipse(14, 18.5, 9, 9);
      path.addRect(17.7, 21.9, 1.6, 2.2);
      return path;
    case K::copy:
      path.addRect(4, 6, 12, 15);
      path.addRect(8, 2, 12, 15);
      return path;
    case K::notAllowed:
      path.addEllipse(2, 2, 20, 20);
      path.addPolygon(kNotAllowedBar);
      return path;
    case K::zoomIn:
    case K::zoomOut:
      addMagnifier(path, kind);
      return path;
    case K::resizeDiagonalNWSE:
      addDiagonalArrow(path, kNWSEShaft, kNWSEHeadLow, kNWSEHeadHigh);
      return path;
    case K::resizeDiagonalNESW:
      addDiagonalArrow(path, kNESWShaft, kNESWHeadLow, kNESWHeadHigh);
      return path;
    default:
      return singlePolygon(kind);
  }
}

bool usesTopLeftTipHotspot(CursorGlyphKind kind) {
  return kind == K::arrow || kind == K::pointingHand || kind == K::contextualMenu || kind == K::alias;
}

}  // namespace zividadaz::CursorGlyph
