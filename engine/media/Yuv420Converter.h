#pragma once

#include <cstdint>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/frame.h>
}

namespace zividadaz::media {

// Premultiplied BGRA pixels read in place: rows top to bottom, `stride` bytes apart.
struct BgraPixels {
  const std::uint8_t* data = nullptr;
  int stride = 0;
  int width = 0;
  int height = 0;
};

// BGRA → 8-bit YUV 4:2:0 (`AV_PIX_FMT_YUV420P`), BT.709 limited range, the one conversion in
// front of every H.264 encoder (capture and export). Premultiplied colour is taken as it stands,
// which is the picture over black. Chroma is the mean of each 2×2 block.
//
// The target's sides are even. A target larger than the source (odd sides padded to even, or a
// source that shrank) repeats the source's last column and row; a smaller one takes the top-left
// part. Nothing is allocated; the target must be writable.
void convertBgraToYuv420(const BgraPixels& source, AVFrame& target) noexcept;

// The plain loop that the vectorised one must match byte for byte.
void convertBgraToYuv420Scalar(const BgraPixels& source, AVFrame& target) noexcept;

// The smallest even side that holds `side` pixels: at least 2, as 4:2:0 needs.
constexpr int evenPictureSide(int side) noexcept { return side <= 2 ? 2 : side + (side & 1); }

// Marks pictures and streams as BT.709, limited range: primaries, transfer and matrix.
void tagBt709LimitedRange(AVFrame& frame) noexcept;
void tagBt709LimitedRange(AVCodecContext& context) noexcept;

}  // namespace zividadaz::media
