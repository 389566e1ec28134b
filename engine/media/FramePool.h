#pragma once

#include <cstddef>
#include <memory>

extern "C" {
#include <libavutil/buffer.h>
}

#include "engine/media/VideoFrame.h"

namespace zividadaz::media {

// Recycles the pixel buffers of BGRA frames of one size, so a stage that makes a frame per output
// frame allocates only until the pipeline is full. A buffer goes back to the pool when the last
// frame sharing it is gone, on whichever thread that happens; frames may outlive the pool.
//
// Any thread may call `acquire` (FFmpeg's buffer pool locks itself).
class FramePool {
 public:
  // Sides must be at least 1.
  FramePool(int width, int height);

  // A writable frame of the pool's size, time unset, pixels not cleared. Throws an `FfmpegError`
  // when memory runs out.
  VideoFrame acquire();

  int width() const noexcept { return width_; }
  int height() const noexcept { return height_; }
  int stride() const noexcept { return stride_; }

 private:
  struct PoolDeleter {
    void operator()(AVBufferPool* pool) const noexcept { av_buffer_pool_uninit(&pool); }
  };

  int width_;
  int height_;
  int stride_;
  std::unique_ptr<AVBufferPool, PoolDeleter> pool_;
};

// Bytes per BGRA row of `width` pixels, rounded up to the frame's row alignment.
int alignedBgraStride(int width) noexcept;
// Bytes to allocate for `height` rows of `stride` bytes, with room to align the first row.
std::size_t bgraBufferSize(int stride, int height) noexcept;
// A BGRA frame over `buffer`, whose reference it takes over (also when it throws).
VideoFrame frameOnBuffer(AVBufferRef* buffer, int width, int height, int stride);

}  // namespace zividadaz::media
