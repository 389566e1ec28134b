#include "engine/export/SourcePictureStream.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <utility>

#include "engine/media/Yuv420Converter.h"
#include "engine/support/threads/ThreadName.h"

namespace zividadaz {
namespace {

// Pictures decoded ahead of the encoder; a 4K picture is 12 MB in 4:2:0.
constexpr std::size_t kQueueDepth = 4;

// Recycles the buffers of the YUV 4:2:0 pictures of one size: a picture goes back when the
// encoder lets go of it, so a pass allocates only until the pipeline is full.
class Yuv420FramePool {
 public:
  Yuv420FramePool(int width, int height)
      : width_(width),
        height_(height),
        lumaStride_(alignedStride(width)),
        chromaStride_(alignedStride(width / 2)),
        lumaBytes_(static_cast<std::size_t>(lumaStride_) * height),
        chromaBytes_(static_cast<std::size_t>(chromaStride_) * (height / 2)),
        pool_(av_buffer_pool_init(lumaBytes_ + 2 * chromaBytes_ + kAlignment, av_buffer_alloc)) {
    if (!pool_) throw media::FfmpegError("Allocating pictures", AVERROR(ENOMEM));
  }

  media::FramePtr acquire() {
    media::FramePtr frame = media::allocateFrame();
    frame->buf[0] = av_buffer_pool_get(pool_.get());
    if (frame->buf[0] == nullptr) throw media::FfmpegError("Allocating a picture", AVERROR(ENOMEM));
    std::uint8_t* base = frame->buf[0]->data;
    base += (kAlignment - reinterpret_cast<std::uintptr_t>(base) % kAlignment) % kAlignment;
    frame->format = AV_PIX_FMT_YUV420P;
    frame->width = width_;
    frame->height = height_;
    frame->data[0] = base;
    frame->data[1] = base + lumaBytes_;
    frame->data[2] = base + lumaBytes_ + chromaBytes_;
    frame->linesize[0] = lumaStride_;
    frame->linesize[1] = chromaStride_;
    frame->linesize[2] = chromaStride_;
    frame->extended_data = frame->data;
    return frame;
  }

 private:
  static constexpr int kAlignment = 64;
  static int alignedStride(int width) { return (width + kAlignment - 1) / kAlignment * kAlignment; }

  int width_;
  int height_;
  int lumaStride_;
  int chromaStride_;
  std::size_t lumaBytes_;
  std::size_t chromaBytes_;
  media::BufferPoolPtr pool_;
};

graphics::ConstBgraView viewOf(const media::VideoFrame& frame) {
  return {frame.data(), frame.width(), frame.height(), frame.stride()};
}

}  // namespace

bool requiresVideoComposition(double sourceWidth, double sourceHeight, double targetWidth,
                              double targetHeight) noexcept {
  for (const double side : {sourceWidth, sourceHeight, targetWidth, targetHeight}) {
    if (!(side > 0)) return true;
  }
  if (std::abs(sourceWidth - targetWidth) > 1.0 || std::abs(sourceHeight - targetHeight) > 1.0) return true;
  return std::abs(sourceWidth / sourceHeight - targetWidth / targetHeight) > 0.001;
}

CropRect centerCrop(double width, double height, double targetAspect) noexcept {
  const double aspect = width / std::max(height, 1.0);
  if (aspect > targetAspect) {
    const double cropped = height * targetAspect;
    return {width / 2 - cropped / 2, 0, cropped, height};
  }
  if (aspect < targetAspect) {
    const double cropped = width / targetAspect;
    return {0, height / 2 - cropped / 2, width, cropped};
  }
  return {0, 0, width, height};
}

void drawCenterCrop(graphics::ConstBgraView source, graphics::BgraView target, double targetAspect,
                    graphics::ResampleScratch& scratch) {
  if (source.empty() || target.empty()) return;
  const CropRect crop = centerCrop(source.width, source.height, targetAspect);
  // Rows run top down here while the crop is centred, so it needs no flip.
  const graphics::ResampleAxis x{{crop.width / std::max(target.width, 1), crop.x}, crop.x, crop.x + crop.width};
  const graphics::ResampleAxis y{{crop.height / std::max(target.height, 1), crop.y}, crop.y, crop.y + crop.height};
  graphics::resample(source, target, {0, 0, target.width, target.height}, x, y, scratch);
}

std::int64_t SourcePictureStream::frameCountFor(double durationSeconds, int framesPerSecond) noexcept {
  if (!(durationSeconds > 0) || framesPerSecond < 1) return 0;
  // Times a hair past a whole frame (a duration written in another time base) add no picture.
  const double frames = std::ceil(durationSeconds * framesPerSecond - 1e-6);
  return frames >= 9e15 ? 0 : static_cast<std::int64_t>(std::max(frames, 0.0));
}

SourcePictureStream::SourcePictureStream(MediaComposition composition, int width, int height, int framesPerSecond,
                                         std::int64_t frameCount, Fit fit)
    : composition_(std::move(composition)),
      width_(width),
      height_(height),
      framesPerSecond_(std::max(framesPerSecond, 1)),
      frameCount_(frameCount),
      fit_(fit),
      pictures_(kQueueDepth) {
  std::shared_ptr<media::FramePool> pool = framePoolFor(composition_);
  reader_ = std::make_unique<FFmpegCompositionFrameReader>(composition_, std::move(pool));
  worker_ = std::jthread([this](std::stop_token stop) {
    nameCurrentThread("exp-source");
    run(std::move(stop));
  });
}

SourcePictureStream::~SourcePictureStream() {
  cancel();
  if (worker_.joinable()) worker_.join();
}

void SourcePictureStream::cancel() noexcept {
  worker_.request_stop();
  pictures_.close();
}

media::FramePtr SourcePictureStream::next() {
  std::optional<media::FramePtr> picture = pictures_.pop();
  if (picture) return std::move(*picture);
  // Closed: the worker has finished (or failed, which it wrote before closing).
  if (worker_.joinable()) worker_.join();
  if (failure_ && !worker_.get_stop_token().stop_requested()) std::rethrow_exception(failure_);
  return nullptr;
}

void SourcePictureStream::run(std::stop_token stop) {
  try {
    const int outputWidth = media::evenPictureSide(width_);
    const int outputHeight = media::evenPictureSide(height_);
    Yuv420FramePool yuvPool(outputWidth, outputHeight);
    media::FramePool scaledPool(width_, height_);
    graphics::ResampleScratch scratch;
    const double aspect = static_cast<double>(width_) / std::max(height_, 1);
    for (std::int64_t k = 0; k < frameCount_ && !stop.stop_requested(); ++k) {
      const CompositionFrameReading::Frame source = reader_->frameAt(static_cast<double>(k) / framesPerSecond_);
      media::BgraPixels pixels{source.image.data(), source.image.stride(), source.image.width(), source.image.height()};
      media::VideoFrame scaled;
      if (fit_ == Fit::centerCropAndScale) {
        scaled = scaledPool.acquire();
        drawCenterCrop(viewOf(source.image), {scaled.data(), scaled.width(), scaled.height(), scaled.stride()},
                       aspect, scratch);
        pixels = {scaled.data(), scaled.stride(), scaled.width(), scaled.height()};
      }
      media::FramePtr picture = yuvPool.acquire();
      media::convertBgraToYuv420(pixels, *picture);
      media::tagBt709LimitedRange(*picture);
      picture->pts = k;
      picture->time_base = AVRational{1, framesPerSecond_};
      if (!pictures_.push(std::move(picture), stop)) break;
    }
  } catch (...) {
    failure_ = std::current_exception();
  }
  pictures_.close();
}

}  // namespace zividadaz
