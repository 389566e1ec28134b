#pragma once

// Owners for Cairo handles: each deleter drops the reference the owner holds through Cairo's own
// destroy function, so no Cairo object is ever released by hand.

#include <memory>

#include <cairo.h>

namespace zividadaz::graphics {

struct CairoContextDeleter {
  void operator()(cairo_t* context) const noexcept { cairo_destroy(context); }
};
struct CairoSurfaceDeleter {
  void operator()(cairo_surface_t* surface) const noexcept { cairo_surface_destroy(surface); }
};
struct CairoPatternDeleter {
  void operator()(cairo_pattern_t* pattern) const noexcept { cairo_pattern_destroy(pattern); }
};
// A path copied out of a context with cairo_copy_path.
struct CairoPathDeleter {
  void operator()(cairo_path_t* path) const noexcept { cairo_path_destroy(path); }
};

using CairoContextPtr = std::unique_ptr<cairo_t, CairoContextDeleter>;
using CairoSurfacePtr = std::unique_ptr<cairo_surface_t, CairoSurfaceDeleter>;
using CairoPatternPtr = std::unique_ptr<cairo_pattern_t, CairoPatternDeleter>;
using CairoPathPtr = std::unique_ptr<cairo_path_t, CairoPathDeleter>;

}  // namespace zividadaz::graphics
