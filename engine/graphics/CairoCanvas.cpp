#include "engine/graphics/CairoCanvas.h"

namespace zividadaz::graphics {

CairoCanvas::CairoCanvas(BgraView pixels) {
  if (pixels.empty()) return;
  surface_ = cairo_image_surface_create_for_data(pixels.data, CAIRO_FORMAT_ARGB32, pixels.width, pixels.height,
                                                 static_cast<int>(pixels.stride));
  if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) return;
  context = cairo_create(surface_);
  if (cairo_status(context) != CAIRO_STATUS_SUCCESS) {
    cairo_destroy(context);
    context = nullptr;
  }
}

CairoCanvas::~CairoCanvas() {
  if (context != nullptr) cairo_destroy(context);
  if (surface_ != nullptr) {
    cairo_surface_flush(surface_);
    cairo_surface_destroy(surface_);
  }
}

}  // namespace zividadaz::graphics
