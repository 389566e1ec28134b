#pragma once

#include "engine/graphics/BgraView.h"
#include "engine/graphics/CairoHandles.h"

namespace zividadaz::graphics {

// A Cairo image surface over pixels someone else owns, so Cairo draws straight into a frame or
// reads a cached picture without a copy. Cairo's ARGB32 is premultiplied B, G, R, A in memory on
// the little-endian machines we build for: our frames' layout. Null when Cairo refuses the view
// (an empty view, or a stride Cairo cannot use). The pixels must outlive the surface.
CairoSurfacePtr cairoSurfaceFor(BgraView pixels);

// The same over pixels Cairo may only read: use it only as a source or mask, never draw into it.
// Each thread wraps shared pixels itself, so no Cairo object is shared between threads.
CairoSurfacePtr readOnlyCairoSurfaceFor(ConstBgraView pixels);

}  // namespace zividadaz::graphics
