#include "engine/graphics/VectorPath.h"

#include <algorithm>
#include <cmath>

namespace zividadaz::graphics {
namespace {

// Distance of the control points from the ends of a quarter-arc, as a share of the radius, that
// keeps a cubic closest to a circle: 4/3 (sqrt(2) - 1).
constexpr double kQuarterArcKappa = 0.5522847498307936;

void include(PathBounds& box, PathPoint p) {
  box.minX = std::min(box.minX, p.x);
  box.minY = std::min(box.minY, p.y);
  box.maxX = std::max(box.maxX, p.x);
  box.maxY = std::max(box.maxY, p.y);
}

double cubicAt(double t, double p0, double p1, double p2, double p3) {
  const double u = 1 - t;
  return u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3;
}

// Parameters strictly inside (0, 1) where one coordinate of the cubic turns: the roots of its
// derivative a t^2 + b t + c. At most two.
int turningParameters(double p0, double p1, double p2, double p3, std::array<double, 2>& roots) {
  const double a = -p0 + 3 * p1 - 3 * p2 + p3;
  const double b = 2 * (p0 - 2 * p1 + p2);
  const double c = p1 - p0;
  int count = 0;
  const auto keep = [&](double t) {
    if (t > 0 && t < 1) roots[count++] = t;
  };
  constexpr double kFlat = 1e-12;
  if (std::fabs(a) < kFlat) {
    if (std::fabs(b) >= kFlat) keep(-c / b);
    return count;
  }
  const double discriminant = b * b - 4 * a * c;
  if (discriminant < 0) return count;
  const double root = std::sqrt(discriminant);
  keep((-b + root) / (2 * a));
  keep((-b - root) / (2 * a));
  return count;
}

void includeCubic(PathBounds& box, PathPoint from, const PathElement& cubic) {
  const PathPoint c1 = cubic.points[0];
  const PathPoint c2 = cubic.points[1];
  const PathPoint to = cubic.points[2];
  include(box, to);
  std::array<double, 2> roots{};
  for (int i = 0, n = turningParameters(from.x, c1.x, c2.x, to.x, roots); i < n; ++i) {
    const double t = roots[i];
    include(box, {cubicAt(t, from.x, c1.x, c2.x, to.x), cubicAt(t, from.y, c1.y, c2.y, to.y)});
  }
  for (int i = 0, n = turningParameters(from.y, c1.y, c2.y, to.y, roots); i < n; ++i) {
    const double t = roots[i];
    include(box, {cubicAt(t, from.x, c1.x, c2.x, to.x), cubicAt(t, from.y, c1.y, c2.y, to.y)});
  }
}

}  // namespace

void VectorPath::moveTo(PathPoint point) {
  elements_.push_back({PathElementKind::move, {point}});
  subpathStart_ = point;
  subpathOpen_ = true;
}

void VectorPath::ensureSubpath(PathPoint fallback) {
  if (!subpathOpen_) moveTo(elements_.empty() ? fallback : subpathStart_);
}

void VectorPath::lineTo(PathPoint point) {
  ensureSubpath(point);
  elements_.push_back({PathElementKind::line, {point}});
}

void VectorPath::cubicTo(PathPoint control1, PathPoint control2, PathPoint end) {
  ensureSubpath(control1);
  elements_.push_back({PathElementKind::cubic, {control1, control2, end}});
}

void VectorPath::close() {
  if (!subpathOpen_) return;
  elements_.push_back({PathElementKind::close, {}});
  subpathOpen_ = false;
}

void VectorPath::addPolygon(std::span<const PathPoint> points) {
  if (points.size() < 2) return;
  moveTo(points.front());
  for (const PathPoint& p : points.subspan(1)) lineTo(p);
  close();
}

void VectorPath::addRect(double x, double y, double width, double height) {
  const std::array<PathPoint, 4> corners{{{x, y}, {x + width, y}, {x + width, y + height}, {x, y + height}}};
  addPolygon(corners);
}

void VectorPath::addEllipse(double x, double y, double width, double height) {
  const double rx = width / 2;
  const double ry = height / 2;
  const double cx = x + rx;
  const double cy = y + ry;
  const double kx = rx * kQuarterArcKappa;
  const double ky = ry * kQuarterArcKappa;
  // Right, top, left, bottom (y down): the opposite turn to addRect's corners.
  moveTo({cx + rx, cy});
  cubicTo({cx + rx, cy - ky}, {cx + kx, cy - ry}, {cx, cy - ry});
  cubicTo({cx - kx, cy - ry}, {cx - rx, cy - ky}, {cx - rx, cy});
  cubicTo({cx - rx, cy + ky}, {cx - kx, cy + ry}, {cx, cy + ry});
  cubicTo({cx + kx, cy + ry}, {cx + rx, cy + ky}, {cx + rx, cy});
  close();
}

void VectorPath::append(const VectorPath& other) {
  if (other.empty()) return;
  elements_.insert(elements_.end(), other.elements_.begin(), other.elements_.end());
  subpathStart_ = other.subpathStart_;
  subpathOpen_ = other.subpathOpen_;
}

VectorPath VectorPath::transformed(const PathTransform& transform) const {
  VectorPath result = *this;
  for (PathElement& element : result.elements_) {
    if (element.kind == PathElementKind::close) continue;
    const std::size_t used = element.kind == PathElementKind::cubic ? 3 : 1;
    for (std::size_t i = 0; i < used; ++i) element.points[i] = transform.apply(element.points[i]);
  }
  result.subpathStart_ = transform.apply(subpathStart_);
  return result;
}

std::optional<PathBounds> VectorPath::bounds() const {
  if (elements_.empty()) return std::nullopt;
  const PathPoint first = elements_.front().end();
  PathBounds box{first.x, first.y, first.x, first.y};
  PathPoint pen = first;
  PathPoint start = first;
  for (const PathElement& element : elements_) {
    switch (element.kind) {
      case PathElementKind::move:
        start = element.points[0];
        include(box, start);
        break;
      case PathElementKind::line:
        include(box, element.points[0]);
        break;
      case PathElementKind::cubic:
        includeCubic(box, pen, element);
        break;
      case PathElementKind::close:
        pen = start;
        continue;
    }
    pen = element.end();
  }
  return box;
}

}  // namespace zividadaz::graphics
