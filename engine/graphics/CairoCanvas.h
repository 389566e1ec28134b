#pragma once

#include <cairo.h>

#include "engine/graphics/BgraView.h"
#include "engine/graphics/CairoHandles.h"
#include "engine/graphics/RgbaColor.h"

namespace zividadaz::graphics {

// A Cairo context drawing straight into `pixels` through `cairoSurfaceFor`, or none (a null
// `context`) when Cairo refuses the view. The pixels are up to date once the canvas is gone.
struct CairoCanvas {
  explicit CairoCanvas(BgraView pixels);
  ~CairoCanvas();
  CairoCanvas(const CairoCanvas&) = delete;
  CairoCanvas& operator=(const CairoCanvas&) = delete;

  cairo_t* context = nullptr;

 private:
  CairoSurfacePtr surface_;
  CairoContextPtr owner_;
};

// Sets `color` (straight alpha) as the context's source.
inline void setSourceColor(cairo_t* context, RgbaColor color) {
  cairo_set_source_rgba(context, color.red, color.green, color.blue, color.alpha);
}

}  // namespace zividadaz::graphics
