#include "engine/graphics/CairoCanvas.h"

#include "engine/graphics/CairoImageSurface.h"

namespace zividadaz::graphics {

CairoCanvas::CairoCanvas(BgraView pixels) : surface_(cairoSurfaceFor(pixels)) {
  if (!surface_) return;
  owner_.reset(cairo_create(surface_.get()));
  if (cairo_status(owner_.get()) != CAIRO_STATUS_SUCCESS) {
    owner_.reset();
    return;
  }
  context = owner_.get();
}

CairoCanvas::~CairoCanvas() {
  owner_.reset();
  if (surface_) cairo_surface_flush(surface_.get());
}

}  // namespace zividadaz::graphics
