#pragma once

#include <cairo.h>

#include "engine/graphics/BgraView.h"
#include "engine/graphics/RgbaColor.h"

namespace zividadaz::graphics {

// A Cairo context drawing straight into `pixels` (premultiplied BGRA, which is Cairo's ARGB32 on
// this byte order), or none when Cairo refuses the view.
struct CairoCanvas {
  explicit CairoCanvas(BgraView pixels);
  ~CairoCanvas();
  CairoCanvas(const CairoCanvas&) = delete;
  CairoCanvas& operator=(const CairoCanvas&) = delete;

  cairo_t* context = nullptr;

 private:
  cairo_surface_t* surface_ = nullptr;
};

// Sets `color` (straight alpha) as the context's source.
inline void setSourceColor(cairo_t* context, RgbaColor color) {
  cairo_set_source_rgba(context, color.red, color.green, color.blue, color.alpha);
}

}  // namespace zividadaz::graphics
