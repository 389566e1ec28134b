#pragma once

#include <cstdint>
#include <vector>

#include "engine/media/FfmpegHandles.h"
#include "engine/support/values/PictureFormat.h"

namespace zividadaz::media {

// The first picture of a still-picture file of `format` (PNG, JPEG, WebP, GIF, BMP, TIFF, Netpbm),
// held whole in `bytes` followed by `kPictureBytesPadding` zero bytes, as its decoder gives it, for
// a picture known beforehand (from its header) to be `width` x `height` pixels. The decoder is the
// only one to see the bytes, which it takes over without a copy: no demuxer reads the file, so
// nothing beyond `bytes` is read. It refuses, before allocating it, a picture larger than the stated
// size by more than the padding FFmpeg gives its rows, so bytes holding a larger picture than their
// header states cost what the stated picture costs; and it treats any damage it notices as fatal,
// so a picture cut short is refused rather than drawn with its missing part blank.
//
// Throws a `DamagedMediaError` when the picture is refused, damaged, cannot be decoded or decodes
// at another size than stated; an `FfmpegError` when memory runs out or `format` has no decoder.
FramePtr decodeStillPicture(PictureFormat format, std::vector<std::uint8_t> bytes, int width, int height);

}  // namespace zividadaz::media
