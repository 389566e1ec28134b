#pragma once

#include <cstddef>

namespace zividadaz {

// The still-picture formats a project may name (background, watermark, picture annotation), as a
// file's first bytes tell them. Netpbm's three kinds (bitmap, grey, colour) are decoded apart.
enum class PictureFormat { png, jpeg, gif, bmp, webp, tiff, pbm, pgm, ppm };

// Zero bytes that follow a picture's bytes in memory, so a decoder may read a little past their
// end without a check of its own (FFmpeg's `AV_INPUT_BUFFER_PADDING_SIZE`).
inline constexpr std::size_t kPictureBytesPadding = 64;

}  // namespace zividadaz
