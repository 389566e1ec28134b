#include "engine/graphics/CairoPath.h"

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

}  // namespace zividadaz::graphics
