#include "tests/support/PathRaster.h"

#include <cmath>
#include <stdexcept>

#include "engine/graphics/CairoPath.h"

namespace zividadaz::testing {

PathRaster::PathRaster(const graphics::VectorPath& path, double pixelsPerUnit, int width, int height)
    : surface_(cairo_image_surface_create(CAIRO_FORMAT_A8, width, height)), pixelsPerUnit_(pixelsPerUnit) {
  const graphics::CairoContextPtr context{cairo_create(surface_.get())};
  cairo_scale(context.get(), pixelsPerUnit, pixelsPerUnit);
  cairo_set_fill_rule(context.get(), CAIRO_FILL_RULE_WINDING);
  graphics::appendPath(context.get(), path);
  cairo_fill(context.get());
  if (cairo_status(context.get()) != CAIRO_STATUS_SUCCESS) throw std::runtime_error("Cairo could not fill the path.");
  cairo_surface_flush(surface_.get());
}

std::uint8_t PathRaster::coverageAt(double x, double y) const {
  const int column = static_cast<int>(std::floor(x * pixelsPerUnit_));
  const int row = static_cast<int>(std::floor(y * pixelsPerUnit_));
  if (column < 0 || row < 0 || column >= cairo_image_surface_get_width(surface_.get()) ||
      row >= cairo_image_surface_get_height(surface_.get())) {
    throw std::out_of_range("The point lies outside the image.");
  }
  return cairo_image_surface_get_data(surface_.get())[row * cairo_image_surface_get_stride(surface_.get()) + column];
}

}  // namespace zividadaz::testing
