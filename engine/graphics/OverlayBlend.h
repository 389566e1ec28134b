#pragma once

#include "engine/graphics/BgraView.h"

namespace zividadaz::graphics {

// Lays `overlay` over `target` (source-over, premultiplied) with its top-left pixel at (x, y) of
// `target`; what falls outside `target` is dropped. Fully transparent overlay pixels leave the
// target untouched and opaque ones replace it, which is most of an overlay.
void drawOver(BgraView target, int x, int y, ConstBgraView overlay) noexcept;

// A black copy of `from` into `to` (at least as large) whose alpha is that of `from` times
// `alphaFactor` (clamped into 0...1): the shape of a drop shadow.
void silhouette(ConstBgraView from, BgraView to, double alphaFactor) noexcept;

// The part `area` of `view` (clipped to it) as a view of its own.
BgraView subview(BgraView view, PixelRect area) noexcept;

}  // namespace zividadaz::graphics
