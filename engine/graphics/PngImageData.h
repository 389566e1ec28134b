#pragma once

#include "engine/graphics/PictureBytes.h"

namespace zividadaz::graphics {

// Whether the PNG in `bytes` holds exactly the picture its header states: its image data (the
// IDAT chunks) inflates to the filtered rows of the stated width and height (of all seven passes
// for an interlaced one), no more and no fewer. A decoder draws the stated rows from whatever the
// data holds, so a PNG whose header understates its rows decodes to stripes of another picture,
// and one whose data stops short to a picture partly blank, instead of failing.
//
// Inflating stops at the first byte past the stated rows, so the check costs at most what the
// stated picture costs to inflate, in a small fixed buffer. False also for bytes that are no PNG,
// a header a PNG may not have, and data that does not inflate.
bool pngImageDataFitsHeader(PictureBytes& bytes);

}  // namespace zividadaz::graphics
