#pragma once

#include "engine/graphics/PictureHeader.h"
#include "engine/project/CursorStateEvent.h"
#include "engine/render/overlays/CursorSpriteCache.h"
#include "engine/timeline/styles/CursorGlyphKind.h"

namespace zividadaz {

// The two kinds of cursor body sprite, rendered with Cairo, and their look-ups through the shared
// sprite cache. Any thread; nothing is thrown or logged: a sprite that cannot be made is null and
// the overlay falls back.

// Sprite sides never exceed this many pixels: a recorded size beyond it is not a real cursor.
inline constexpr int kMaxCursorSpriteSide = 2048;

// The largest recorded cursor picture decoded. Cursor themes ship pictures up to 256 pixels a
// side (the accessibility sizes on a high-density screen); twice that leaves room, and at the
// largest size multiplier (4) it makes the largest sprite, `kMaxCursorSpriteSide`. A larger one
// is no cursor: its PNG, small as it may be, would decode to gigabytes.
inline constexpr graphics::PictureBounds kCursorPictureBounds{512, 512 * 512};

// The side of a vector sprite at `scale`: max(40, round(44 x scale)).
int vectorCursorSpriteSide(double scale);

// The recorded image decoded from its PNG and scaled to max(pixelSize x scale, 1) pixels a side
// (rounded to whole pixels). Null, without decoding, when the PNG's header states a size beyond
// `kCursorPictureBounds` or the scaled size is beyond `kMaxCursorSpriteSide`; null when the PNG
// cannot be decoded or holds another picture than its header states
// (`graphics::pictureDataFitsHeader`).
CursorSprite makeCursorSprite(const CursorAppearance& appearance, double scale);

// The glyph outline on a square of `vectorCursorSpriteSide(scale)`, 76 % of the side high, its
// bounding box 2 pixels in from the top-left corner: a dark outline under a white fill.
CursorSprite makeCursorSprite(CursorGlyphKind kind, double scale);

// Through `CursorSpriteCache::shared()`, keyed "raster:" + identifier and "vector:" + glyph name.
CursorSprite cursorSprite(const CursorAppearance& appearance, double sizeMultiplier);
CursorSprite cursorSprite(CursorGlyphKind kind, double sizeMultiplier);

}  // namespace zividadaz
