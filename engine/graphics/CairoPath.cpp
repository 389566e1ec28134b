#include "engine/graphics/CairoPath.h"

#include <algorithm>
#include <cmath>

namespace zividadaz::graphics {

void appendPath(cairo_t* context, const VectorPath& path) {
  for (const PathElement& element : path.elements()) {
    const auto& p = element.points;
    switch (element.kind) {
      case PathElementKind::move:
        cairo_move_to(context, p[0].x, p[0].y);
        break;
      case PathElementKind::line:
        cairo_line_to(context, p[0].x, p[0].y);
        break;
      case PathElementKind::cubic:
        cairo_curve_to(context, p[0].x, p[0].y, p[1].x, p[1].y, p[2].x, p[2].y);
        break;
      case PathElementKind::close:
        cairo_close_path(context);
        break;
    }
  }
}

void appendRoundedRect(cairo_t* context, double x, double y, double width, double height, double radiusX,
                       double radiusY) {
  const double rx = std::clamp(radiusX, 0.0, std::max(width, 0.0) / 2);
  const double ry = std::clamp(radiusY, 0.0, std::max(height, 0.0) / 2);
  if (!(rx > 0) || !(ry > 0)) {
    cairo_rectangle(context, x, y, width, height);
    return;
  }
  // Quarter circles of a unit radius, stretched into each corner's ellipse.
  const auto corner = [&](double cx, double cy, double from) {
    cairo_save(context);
    cairo_translate(context, cx, cy);
    cairo_scale(context, rx, ry);
    cairo_arc(context, 0, 0, 1, from, from + M_PI / 2);
    cairo_restore(context);
  };
  cairo_new_sub_path(context);
  corner(x + width - rx, y + ry, -M_PI / 2);
  corner(x + width - rx, y + height - ry, 0);
  corner(x + rx, y + height - ry, M_PI / 2);
  corner(x + rx, y + ry, M_PI);
  cairo_close_path(context);
}

}  // namespace zividadaz::graphics
