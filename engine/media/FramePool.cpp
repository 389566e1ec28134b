#include "engine/media/FramePool.h"

#include <sys/mman.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>

extern "C" {
#include <libavutil/error.h>
}

namespace zividadaz::media {
namespace {

constexpr std::size_t kHugePageBytes = std::size_t{2} << 20;

void freeAligned(void* /*opaque*/, std::uint8_t* data) { std::free(data); }

// A buffer of a megabyte or more starts on a huge page and asks the kernel for huge pages: a new
// 1080p buffer then costs a handful of page faults instead of two thousand, tens of milliseconds
// on a busy machine, paid by whichever stage first fills it. Smaller ones as FFmpeg allocates.
AVBufferRef* allocatePoolBuffer(std::size_t size) {
  if (size < kHugePageBytes / 2) return av_buffer_alloc(size);
  // Whole huge pages where that adds at most an eighth (a 1080p frame is 1 % short of four);
  // otherwise the tail takes small pages.
  const std::size_t whole = (size + kHugePageBytes - 1) / kHugePageBytes * kHugePageBytes;
  const std::size_t allocated = whole - size <= size / 8 ? whole : size;
  void* data = nullptr;
  if (posix_memalign(&data, kHugePageBytes, allocated) != 0) return nullptr;
  // Advice only: a kernel without huge pages leaves the buffer as it is.
  madvise(data, allocated, MADV_HUGEPAGE);
  AVBufferRef* buffer = av_buffer_create(static_cast<std::uint8_t*>(data), size, freeAligned, nullptr, 0);
  if (buffer == nullptr) std::free(data);
  return buffer;
}

}  // namespace

FramePool::FramePool(int width, int height)
    : width_(width),
      height_(height),
      stride_(alignedBgraStride(width)),
      pool_(av_buffer_pool_init(bgraBufferSize(stride_, height_), allocatePoolBuffer)) {
  if (!pool_) throw FfmpegError("av_buffer_pool_init", AVERROR(ENOMEM));
}

VideoFrame FramePool::acquire() {
  AVBufferRef* buffer = av_buffer_pool_get(pool_.get());
  if (buffer == nullptr) throw FfmpegError("av_buffer_pool_get", AVERROR(ENOMEM));
  return frameOnBuffer(buffer, width_, height_, stride_);
}

}  // namespace zividadaz::media
