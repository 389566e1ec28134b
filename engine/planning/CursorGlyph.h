#pragma once

#include <cstddef>
#include <functional>

#include "engine/graphics/VectorPath.h"
#include "engine/support/values/Hasher.h"
#include "engine/timeline/styles/CursorGlyphKind.h"

// The outlines of the drawn pointer. The export sprite, the editor preview and the quality check
// all take them from here, so a glyph looks the same everywhere.
//
// Outlines are in the glyph's own box, in points, origin top-left, y growing downwards; the arrow's
// tip is at (0.5, 0.5) and its tail reaches y = 28.6. They are filled with the non-zero winding
// rule: rectangles and ellipses run opposite ways, so where a rectangle overlaps an ellipse it cuts
// a hole. Every subpath is closed. Pure functions, callable from any thread.
namespace zividadaz::CursorGlyph {

// A new outline of `kind`, untransformed.
graphics::VectorPath path(CursorGlyphKind kind);

// True for arrow, pointingHand, contextualMenu and alias: the pointer position is the glyph's
// top-left tip, and renderers anchor the top-left corner of the glyph's frame there. Every other
// glyph is drawn centred on the pointer position.
bool usesTopLeftTipHotspot(CursorGlyphKind kind);

}  // namespace zividadaz::CursorGlyph

// Feeds the raw string, so the hash follows the stored name rather than the case's position.
template <>
struct std::hash<zividadaz::CursorGlyphKind> {
  std::size_t operator()(zividadaz::CursorGlyphKind kind) const noexcept {
    return zividadaz::Hasher().add(zividadaz::rawValue(kind)).value();
  }
};
