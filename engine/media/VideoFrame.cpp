#include "engine/media/VideoFrame.h"

#include <cerrno>
#include <cstdint>

#include "engine/media/FramePool.h"

extern "C" {
#include <libavutil/error.h>
}

namespace zividadaz::media {
namespace {

FramePtr newReference(const AVFrame* source) {
  if (source == nullptr) return nullptr;
  FramePtr frame(av_frame_alloc());
  if (!frame) throw FfmpegError("av_frame_alloc", AVERROR(ENOMEM));
  checkFfmpeg(av_frame_ref(frame.get(), source), "av_frame_ref");
  return frame;
}

}  // namespace

VideoFrame::VideoFrame(const VideoFrame& other) : frame_(newReference(other.frame_.get())) {}

VideoFrame& VideoFrame::operator=(const VideoFrame& other) {
  if (this != &other) frame_ = newReference(other.frame_.get());
  return *this;
}

VideoFrame VideoFrame::allocate(int width, int height) {
  const int stride = alignedBgraStride(width);
  AVBufferRef* buffer = av_buffer_alloc(bgraBufferSize(stride, height));
  if (buffer == nullptr) throw FfmpegError("av_buffer_alloc", AVERROR(ENOMEM));
  return frameOnBuffer(buffer, width, height, stride);
}

std::size_t bgraBufferSize(int stride, int height) noexcept {
  // One spare alignment step: av_malloc aligns to 64 bytes only in builds with AVX-512.
  return static_cast<std::size_t>(stride) * static_cast<std::size_t>(height) + VideoFrame::kRowAlignment;
}

VideoFrame frameOnBuffer(AVBufferRef* buffer, int width, int height, int stride) {
  FramePtr frame(av_frame_alloc());
  if (!frame) {
    av_buffer_unref(&buffer);
    throw FfmpegError("av_frame_alloc", AVERROR(ENOMEM));
  }
  frame->buf[0] = buffer;  // the frame now owns the reference
  const auto address = reinterpret_cast<std::uintptr_t>(buffer->data);
  const auto aligned = (address + VideoFrame::kRowAlignment - 1) & ~std::uintptr_t{VideoFrame::kRowAlignment - 1};
  frame->data[0] = buffer->data + (aligned - address);
  frame->linesize[0] = stride;
  frame->format = AV_PIX_FMT_BGRA;
  frame->width = width;
  frame->height = height;
  return VideoFrame(std::move(frame));
}

int alignedBgraStride(int width) noexcept {
  const int bytes = width * 4;
  return (bytes + VideoFrame::kRowAlignment - 1) / VideoFrame::kRowAlignment * VideoFrame::kRowAlignment;
}

}  // namespace zividadaz::media
