#pragma once

#include <cstddef>
#include <cstdint>

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/rational.h>
}

#include "engine/media/FfmpegHandles.h"

namespace zividadaz::media {

// One picture handed between pipeline stages: premultiplied BGRA (`AV_PIX_FMT_BGRA`), rows top to
// bottom, each row starting on a 64-byte boundary, with its time as integer ticks of `timeBase`.
//
// A handle to reference-counted pixels: copying a frame shares the pixels (FFmpeg's own buffer
// reference count), it never copies them, so any number of stages and threads may hold one picture.
// Whoever writes must hold the only reference (`isWritable`), as a renderer does with a frame it has
// just taken from its pool.
class VideoFrame {
 public:
  // Bytes per row are a multiple of this.
  static constexpr int kRowAlignment = 64;

  // An empty frame: no pixels, 0 x 0.
  VideoFrame() = default;
  // Takes over a BGRA AVFrame that holds reference-counted buffers.
  explicit VideoFrame(FramePtr frame) : frame_(std::move(frame)) {}

  VideoFrame(const VideoFrame& other);
  VideoFrame& operator=(const VideoFrame& other);
  VideoFrame(VideoFrame&&) noexcept = default;
  VideoFrame& operator=(VideoFrame&&) noexcept = default;

  // A frame of its own buffer, not pooled. Sides must be at least 1; throws an `FfmpegError` when
  // memory runs out. The pixels are not cleared.
  static VideoFrame allocate(int width, int height);

  bool empty() const noexcept { return frame_ == nullptr; }
  int width() const noexcept { return frame_ ? frame_->width : 0; }
  int height() const noexcept { return frame_ ? frame_->height : 0; }
  // Bytes from one row to the next.
  int stride() const noexcept { return frame_ ? frame_->linesize[0] : 0; }
  std::uint8_t* data() noexcept { return frame_ ? frame_->data[0] : nullptr; }
  const std::uint8_t* data() const noexcept { return frame_ ? frame_->data[0] : nullptr; }
  std::uint8_t* row(int y) noexcept { return data() + static_cast<std::ptrdiff_t>(y) * stride(); }
  const std::uint8_t* row(int y) const noexcept { return data() + static_cast<std::ptrdiff_t>(y) * stride(); }

  // True when no other frame shares these pixels.
  bool isWritable() const noexcept { return frame_ != nullptr && av_frame_is_writable(frame_.get()) > 0; }

  // Presentation time in ticks of `timeBase()`; AV_NOPTS_VALUE when unknown.
  std::int64_t pts() const noexcept { return frame_ ? frame_->pts : AV_NOPTS_VALUE; }
  AVRational timeBase() const noexcept { return frame_ ? frame_->time_base : AVRational{0, 1}; }
  void setTime(std::int64_t pts, AVRational timeBase) noexcept {
    if (!frame_) return;
    frame_->pts = pts;
    frame_->time_base = timeBase;
  }

  // For the FFmpeg calls that read it (swscale, encoders); the frame stays owned here.
  const AVFrame* avFrame() const noexcept { return frame_.get(); }
  AVFrame* avFrame() noexcept { return frame_.get(); }

 private:
  FramePtr frame_;
};

}  // namespace zividadaz::media
