#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <vector>

namespace zividadaz::graphics {

// A point of a path, in whatever units the path's owner draws in.
struct PathPoint {
  double x = 0;
  double y = 0;

  friend constexpr bool operator==(const PathPoint&, const PathPoint&) = default;
};

// An axis-aligned box; every edge is included.
struct PathBounds {
  double minX = 0;
  double minY = 0;
  double maxX = 0;
  double maxY = 0;

  constexpr double width() const { return maxX - minX; }
  constexpr double height() const { return maxY - minY; }

  friend constexpr bool operator==(const PathBounds&, const PathBounds&) = default;
};

// Scale about the origin, then offset: (x, y) becomes (scaleX x + offsetX, scaleY y + offsetY).
struct PathTransform {
  double scaleX = 1;
  double scaleY = 1;
  double offsetX = 0;
  double offsetY = 0;

  constexpr PathPoint apply(PathPoint p) const { return {scaleX * p.x + offsetX, scaleY * p.y + offsetY}; }

  friend constexpr bool operator==(const PathTransform&, const PathTransform&) = default;
};

enum class PathElementKind { move, line, cubic, close };

// One drawing step. `move` and `line` use points[0] as their target; `cubic` uses points[0] and
// points[1] as control points and points[2] as its end; `close` uses none (they stay zero).
struct PathElement {
  PathElementKind kind = PathElementKind::move;
  std::array<PathPoint, 3> points{};

  // Where the pen is after this step; for `close` that is decided by the path, not the element.
  constexpr PathPoint end() const { return kind == PathElementKind::cubic ? points[2] : points[0]; }

  friend constexpr bool operator==(const PathElement&, const PathElement&) = default;
};

// A vector outline independent of any drawing library: a list of subpaths made of straight lines
// and cubic Bézier curves, filled by its users with the non-zero winding rule. Adapters replay the
// elements into Cairo or Qt, so every subpath starts with an explicit `move` and the element list
// means the same to every library.
class VectorPath {
 public:
  void moveTo(PathPoint point);
  // A line or curve with no subpath open first moves: to the start of the subpath just closed
  // (where the pen stands) or, on an empty path, to its own first point, as Cairo does.
  void lineTo(PathPoint point);
  void cubicTo(PathPoint control1, PathPoint control2, PathPoint end);
  // Closes the open subpath; the pen returns to its start. Nothing happens with no subpath open.
  void close();

  // Closed polygon through `points` in order; fewer than two points add nothing.
  void addPolygon(std::span<const PathPoint> points);
  // Closed rectangle: (x, y), (x + w, y), (x + w, y + h), (x, y + h). With y growing downwards
  // that runs clockwise on screen, so its signed (shoelace) area is positive.
  void addRect(double x, double y, double width, double height);
  // Closed ellipse inscribed in the box, as four cubic quarter-arcs starting at the right-hand
  // middle and running against `addRect` (negative signed area): under the non-zero winding rule a
  // rectangle that overlaps an ellipse cuts a hole in it.
  void addEllipse(double x, double y, double width, double height);
  // Every element of `other` after this path's own.
  void append(const VectorPath& other);

  VectorPath transformed(const PathTransform& transform) const;

  std::span<const PathElement> elements() const { return elements_; }
  bool empty() const { return elements_.empty(); }
  void reserve(std::size_t elementCount) { elements_.reserve(elementCount); }

  // The exact box of the outline: every point the pen moves to and the extremes of every curve,
  // but not control points lying off the curve. No value for an empty path.
  std::optional<PathBounds> bounds() const;

  friend bool operator==(const VectorPath&, const VectorPath&) = default;

 private:
  void ensureSubpath(PathPoint fallback);

  std::vector<PathElement> elements_;
  PathPoint subpathStart_{};
  bool subpathOpen_ = false;
};

}  // namespace zividadaz::graphics
