#include "engine/render/compositor/ParallelFramePass.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>

extern "C" {
#include <libavutil/buffer.h>
#include <libavutil/frame.h>
#include <libavutil/imgutils.h>
#include <libavutil/macros.h>
#include <libswscale/swscale.h>
}

#include "engine/graphics/BgraView.h"
#include "engine/support/threads/ThreadName.h"
#include "engine/media/Yuv420Converter.h"

namespace zividadaz {

// Encoder frames of one size and format whose planes come from buffer pools, so a warm pass
// allocates no picture memory. Shared by every worker: a pool keeps each buffer it ever handed
// out, so pools of their own would together hold the most frames each worker ever had in flight
// rather than the most the pass had. Frames may outlive the pool (FFmpeg frees a pool when its
// last buffer returns). Any thread.
class ParallelFramePass::PlanePools {
 public:
  PlanePools(int width, int height, AVPixelFormat format) : width_(width), height_(height), format_(format) {
    media::checkFfmpeg(av_image_fill_linesizes(linesizes_, format, FFALIGN(width, 64)), "av_image_fill_linesizes");
    for (int& linesize : linesizes_) linesize = FFALIGN(linesize, 64);
    std::ptrdiff_t strides[4];
    for (int i = 0; i < 4; ++i) strides[i] = linesizes_[i];
    std::size_t sizes[4] = {};
    media::checkFfmpeg(av_image_fill_plane_sizes(sizes, format, height, strides), "av_image_fill_plane_sizes");
    for (int i = 0; i < 4 && sizes[i] > 0; ++i) {
      pools_[i].reset(av_buffer_pool_init(sizes[i] + 64, nullptr));
      if (!pools_[i]) throw media::FfmpegError("av_buffer_pool_init", AVERROR(ENOMEM));
    }
  }

  media::FramePtr acquire() const {
    media::FramePtr frame(av_frame_alloc());
    if (!frame) throw media::FfmpegError("av_frame_alloc", AVERROR(ENOMEM));
    frame->width = width_;
    frame->height = height_;
    frame->format = format_;
    for (int i = 0; i < 4 && pools_[i]; ++i) {
      frame->buf[i] = av_buffer_pool_get(pools_[i].get());
      if (!frame->buf[i]) throw media::FfmpegError("av_buffer_pool_get", AVERROR(ENOMEM));
      const auto address = reinterpret_cast<std::uintptr_t>(frame->buf[i]->data);
      frame->data[i] = frame->buf[i]->data + (FFALIGN(address, 64) - address);
      frame->linesize[i] = linesizes_[i];
    }
    return frame;
  }

 private:
  int width_;
  int height_;
  AVPixelFormat format_;
  int linesizes_[4] = {};
  media::BufferPoolPtr pools_[4];
};

namespace {

// Converts one worker's BGRA pictures into encoder frames of the pass's format: the own BT.709
// loop for 4:2:0, swscale (told BT.709, limited range) for anything else. Every frame has even
// sides, the size the encoder is opened with whatever its format: an odd side grows by one and
// repeats the picture's last column or row there.
class PictureConverter {
 public:
  // Takes its frames from `frames` (of the even sides and `format`), which must outlive it.
  PictureConverter(int width, int height, AVPixelFormat format, const ParallelFramePass::PlanePools& frames)
      : width_(width), height_(height), format_(format), frames_(frames) {
    if (format_ == AV_PIX_FMT_YUV420P) return;
    const int evenWidth = media::evenPictureSide(width);
    const int evenHeight = media::evenPictureSide(height);
    scaler_.reset(sws_getContext(evenWidth, evenHeight, AV_PIX_FMT_BGRA, evenWidth, evenHeight, format, SWS_POINT,
                                 nullptr, nullptr, nullptr));
    if (!scaler_) throw std::invalid_argument("ParallelFramePass: unsupported pixel format");
    const int* bt709 = sws_getCoefficients(SWS_CS_ITU709);
    media::checkFfmpeg(sws_setColorspaceDetails(scaler_.get(), bt709, 1, bt709, 0, 0, 1 << 16, 1 << 16),
                       "sws_setColorspaceDetails");
  }

  // A picture of the frames' (even) size, of which the worker draws the pass's size.
  graphics::BgraImage makePicture() const {
    return graphics::BgraImage(media::evenPictureSide(width_), media::evenPictureSide(height_));
  }
  graphics::BgraView drawnPart(graphics::BgraImage& picture) const {
    graphics::BgraView view = picture.view();
    view.width = width_;
    view.height = height_;
    return view;
  }

  // `picture` comes from `makePicture`, drawn in its `drawnPart`.
  media::FramePtr convert(graphics::BgraImage& picture) const {
    media::FramePtr frame = frames_.acquire();
    if (format_ == AV_PIX_FMT_YUV420P) {
      // The loop repeats the last column and row itself.
      const graphics::ConstBgraView drawn = drawnPart(picture);
      media::convertBgraToYuv420({drawn.data, static_cast<int>(drawn.stride), drawn.width, drawn.height}, *frame);
    } else {
      const graphics::BgraView view = picture.view();
      repeatLastColumnAndRow(view);
      const std::uint8_t* planes[1] = {view.data};
      const int strides[1] = {static_cast<int>(view.stride)};
      sws_scale(scaler_.get(), planes, strides, 0, view.height, frame->data, frame->linesize);
    }
    media::tagBt709LimitedRange(*frame);
    return frame;
  }

 private:
  // Fills the padding of an odd side with the drawn picture's last column or row.
  void repeatLastColumnAndRow(const graphics::BgraView& view) const noexcept {
    if (view.width > width_) {
      for (int y = 0; y < height_; ++y) std::memcpy(view.row(y) + 4 * width_, view.row(y) + 4 * (width_ - 1), 4);
    }
    for (int y = height_; y < view.height; ++y) {
      std::memcpy(view.row(y), view.row(height_ - 1), static_cast<std::size_t>(view.width) * 4);
    }
  }

  int width_;
  int height_;
  AVPixelFormat format_;
  const ParallelFramePass::PlanePools& frames_;
  media::SwsContextPtr scaler_;
};

}  // namespace

int ParallelFramePass::workersFor(std::int64_t processors) noexcept {
  return static_cast<int>(std::clamp<std::int64_t>(processors - 1, 1, 256));
}

int ParallelFramePass::mostWorkers(const Job& job) noexcept {
  return std::clamp(kPictureBudget / std::max(job.picturesPerWorker, 1), 1, std::max(job.workers, 1));
}

ParallelFramePass::ParallelFramePass(Job job)
    : job_(std::move(job)),
      mostWorkers_(mostWorkers(job_)),
      reorderCapacity_(static_cast<std::size_t>(mostWorkers_) + kReorderSlack),
      work_(kDecodeLead),
      reorder_(reorderCapacity_) {
  if (job_.width < 1 || job_.height < 1) throw std::invalid_argument("ParallelFramePass: empty output size");
  if (!job_.reader || !job_.makeRenderer) throw std::invalid_argument("ParallelFramePass: no reader or renderer");
  job_.workers = std::max(job_.workers, 1);
  job_.framesPerSecond = std::max(job_.framesPerSecond, 1);
  job_.frameCount = std::max<std::int64_t>(job_.frameCount, 0);
  pools_ = std::make_unique<PlanePools>(media::evenPictureSide(job_.width), media::evenPictureSide(job_.height),
                                        job_.pixelFormat);
  // Fails here, on the caller's thread, for a format no worker could write.
  PictureConverter probe(job_.width, job_.height, job_.pixelFormat, *pools_);

  threads_.reserve(static_cast<std::size_t>(mostWorkers_) + 1);
  try {
    const std::stop_token stop = stop_.get_token();
    threads_.emplace_back([this, stop] { decode(stop); });
    for (int i = 0; i < std::min(mostWorkers_, kFirstWorkers); ++i) startWorker();
  } catch (...) {
    cancel();
    threads_.clear();
    throw;
  }
}

void ParallelFramePass::startWorker() {
  int number = 0;
  {
    const std::lock_guard lock(mutex_);
    number = startedWorkers_++;
  }
  threads_.emplace_back([this, number, stop = stop_.get_token()] { work(number, stop); });
  // A started worker widens the reorder window.
  changed_.notify_all();
}

ParallelFramePass::~ParallelFramePass() {
  cancel();
  threads_.clear();  // joins
}

void ParallelFramePass::cancel() noexcept {
  stop_.request_stop();
  work_.close();
  changed_.notify_all();
}

void ParallelFramePass::fail(std::exception_ptr error) noexcept {
  {
    const std::lock_guard lock(mutex_);
    if (!error_) error_ = std::move(error);
  }
  cancel();
}

void ParallelFramePass::decode(std::stop_token stop) {
  nameCurrentThread("exp-decode");
  try {
    for (std::int64_t k = 0; k < job_.frameCount && !stop.stop_requested(); ++k) {
      const double seconds = static_cast<double>(k) / job_.framesPerSecond;
      CompositionFrameReading::Frame frame = job_.reader->frameAt(seconds);
      Holds held;
      if (job_.readAhead) job_.readAhead(k, *job_.reader, held);
      if (!work_.push(Work{k, std::move(frame.image), std::move(held)}, stop)) return;
    }
    work_.close();
  } catch (...) {
    fail(std::current_exception());
  }
}

void ParallelFramePass::work(int number, std::stop_token stop) {
  nameCurrentThread("exp-render-" + std::to_string(number));
  try {
    const RenderFrame render = job_.makeRenderer();
    const PictureConverter converter(job_.width, job_.height, job_.pixelFormat, *pools_);
    graphics::BgraImage picture = converter.makePicture();
    const graphics::BgraView drawn = converter.drawnPart(picture);
    while (std::optional<Work> item = work_.pop(stop)) {
      render(item->index, item->source, drawn);
      item->source = {};  // the decoder's buffer goes back to its pool before the wait below
      item->held.clear();
      media::FramePtr frame = converter.convert(picture);
      frame->pts = item->index;
      frame->time_base = AVRational{1, job_.framesPerSecond};
      if (!deliver(item->index, std::move(frame), stop)) return;
    }
  } catch (...) {
    fail(std::current_exception());
  }
}

bool ParallelFramePass::deliver(std::int64_t index, media::FramePtr frame, std::stop_token stop) {
  std::unique_lock lock(mutex_);
  const auto capacity = static_cast<std::int64_t>(reorderCapacity_);
  const auto fits = [&] {
    return index < nextIndex_ + startedWorkers_ + static_cast<std::int64_t>(kReorderSlack);
  };
  if (!changed_.wait(lock, stop, fits)) return false;
  reorder_[static_cast<std::size_t>(index % capacity)] = std::move(frame);
  lock.unlock();
  changed_.notify_all();
  return true;
}

media::FramePtr ParallelFramePass::next() {
  std::unique_lock lock(mutex_);
  if (nextIndex_ >= job_.frameCount && !error_) return nullptr;
  const auto capacity = static_cast<std::int64_t>(reorderCapacity_);
  media::FramePtr& slot = reorder_[static_cast<std::size_t>(nextIndex_ % capacity)];
  const auto asked = std::chrono::steady_clock::now();
  changed_.wait(lock, stop_.get_token(), [&] { return slot != nullptr || error_ != nullptr; });
  if (error_) std::rethrow_exception(error_);
  if (!slot) return nullptr;  // cancelled
  media::FramePtr frame = std::move(slot);
  ++nextIndex_;
  lock.unlock();
  changed_.notify_all();
  if (consumerStarved(asked)) startWorker();
  return frame;
}

bool ParallelFramePass::consumerStarved(std::chrono::steady_clock::time_point asked) {
  const auto now = std::chrono::steady_clock::now();
  // Only this thread writes `nextIndex_` and `startedWorkers_`: read without the lock.
  if (nextIndex_ <= job_.framesPerSecond) {
    windowStart_ = now;
    return false;
  }
  waited_ += now - asked;
  if (++windowFrames_ < kWindowFrames) return false;
  const bool starved = waited_ * 4 > now - windowStart_;
  windowStart_ = now;
  waited_ = {};
  windowFrames_ = 0;
  return starved && startedWorkers_ < mostWorkers_ && !stop_.stop_requested();
}

}  // namespace zividadaz
