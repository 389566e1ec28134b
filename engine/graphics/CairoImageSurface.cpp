#include "engine/graphics/CairoImageSurface.h"

#include <cairo.h>

namespace zividadaz::graphics {

CairoSurfacePtr cairoSurfaceFor(BgraView pixels) {
  if (pixels.empty() || pixels.stride < cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, pixels.width) ||
      pixels.stride % 4 != 0) {
    return nullptr;
  }
  CairoSurfacePtr surface(cairo_image_surface_create_for_data(pixels.data, CAIRO_FORMAT_ARGB32, pixels.width,
                                                              pixels.height, static_cast<int>(pixels.stride)));
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
    return nullptr;
  }
  return surface;
}

CairoSurfacePtr readOnlyCairoSurfaceFor(ConstBgraView pixels) {
  // Cairo's constructor takes writable pixels; callers promise only to read through it.
  return cairoSurfaceFor({const_cast<std::uint8_t*>(pixels.data), pixels.width, pixels.height, pixels.stride});
}

}  // namespace zividadaz::graphics
