#pragma once

#include <filesystem>

#include "engine/media/FfmpegHandles.h"

namespace zividadaz::media {

// The first picture of a still-picture file (PNG, JPEG, WebP, GIF, BMP, TIFF, Netpbm) as its
// decoder gives it, for a picture known beforehand (from its header) to be `width` x `height`
// pixels. The decoder is the only one to see the picture (the file is not probed, which would
// decode it once more) and it refuses, before allocating it, a picture larger than the stated
// size by more than the padding FFmpeg gives its rows: a file whose data holds a larger picture
// than its header states costs what the stated picture costs.
//
// Throws a `DamagedMediaError` when the picture is refused, cannot be decoded or decodes at
// another size than stated; an `FfmpegError` when the file cannot be opened or holds no picture.
FramePtr decodeStillPicture(const std::filesystem::path& file, int width, int height);

}  // namespace zividadaz::media
