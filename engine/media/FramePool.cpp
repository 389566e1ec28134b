#include "engine/media/FramePool.h"

#include <cerrno>

extern "C" {
#include <libavutil/error.h>
}

namespace zividadaz::media {

FramePool::FramePool(int width, int height)
    : width_(width),
      height_(height),
      stride_(alignedBgraStride(width)),
      pool_(av_buffer_pool_init(bgraBufferSize(stride_, height_), av_buffer_alloc)) {
  if (!pool_) throw FfmpegError("av_buffer_pool_init", AVERROR(ENOMEM));
}

VideoFrame FramePool::acquire() {
  AVBufferRef* buffer = av_buffer_pool_get(pool_.get());
  if (buffer == nullptr) throw FfmpegError("av_buffer_pool_get", AVERROR(ENOMEM));
  return frameOnBuffer(buffer, width_, height_, stride_);
}

}  // namespace zividadaz::media
