#include "engine/capture/stream/XcbScreenStream.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <utility>

extern "C" {
#include <libswscale/swscale.h>
}

#include "engine/capture/stream/FramePacer.h"
#include "engine/media/MediaTime.h"
#include "engine/support/errors/CancellationError.h"
#include "engine/support/threads/ThreadName.h"

namespace zividadaz {
namespace {

using Clock = std::chrono::steady_clock;
constexpr std::uint32_t kOpaque = 0xff000000u;

// The root-window rectangle a display or area selection grabs.
Rect2D grabbedArea(const desktop::XcbDisplay& display, const std::optional<Rect2D>& sourceRect) {
  if (!sourceRect) return display.frame;
  return Rect2D{display.frame.x + sourceRect->x, display.frame.y + sourceRect->y, sourceRect->width,
                sourceRect->height};
}

std::unique_ptr<desktop::XcbScreenGrabber> makeGrabber(const std::optional<std::string>& displayName,
                                                       const CaptureSelection& selection) {
  if (const auto* window = std::get_if<desktop::XcbWindow>(&selection.filter)) {
    return desktop::XcbScreenGrabber::forWindow(displayName, window->windowID);
  }
  return desktop::XcbScreenGrabber::forArea(displayName,
                                            grabbedArea(std::get<desktop::XcbDisplay>(selection.filter),
                                                        selection.sourceRect));
}

// Whether a grab can travel on as the frame itself: the frame's size, rows on the frames' alignment.
bool travelsInPlace(const desktop::XcbGrabbedImage& image, const media::FramePool& pool) {
  return image.width == pool.width() && image.height == pool.height() &&
         image.stride % media::VideoFrame::kRowAlignment == 0 &&
         reinterpret_cast<std::uintptr_t>(image.pixels) % media::VideoFrame::kRowAlignment == 0;
}

void returnSegment(void* token, std::uint8_t*) { desktop::XcbShmLoan::returnToRing(token); }

// The grab as a frame over its shared-memory segment, which goes back to the grabber's ring when
// the last reference to the frame does. The fourth byte stays X's padding (BGR0).
media::VideoFrame frameOnSegment(desktop::XcbGrabbedImage& image) {
  const std::size_t bytes = image.segment.size();
  void* token = image.segment.release();
  AVBufferRef* buffer = av_buffer_create(image.pixels, bytes, &returnSegment, token, 0);
  if (buffer == nullptr) {
    desktop::XcbShmLoan::returnToRing(token);
    throw media::FfmpegError("av_buffer_create", AVERROR(ENOMEM));
  }
  media::VideoFrame frame = media::frameOnBuffer(buffer, image.width, image.height, image.stride);
  frame.avFrame()->format = AV_PIX_FMT_BGR0;
  return frame;
}

// Blends one premultiplied pixel over another, both BGRA in memory.
inline std::uint32_t over(std::uint32_t source, std::uint32_t destination) {
  const std::uint32_t inverse = 255 - (source >> 24);
  if (inverse == 0) return source;
  std::uint32_t result = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const std::uint32_t s = (source >> shift) & 0xff;
    const std::uint32_t d = (destination >> shift) & 0xff;
    result |= std::min<std::uint32_t>(255, s + (d * inverse + 127) / 255) << shift;
  }
  return result;
}

}  // namespace

XcbScreenStream::XcbScreenStream(const std::optional<std::string>& displayName, std::optional<std::string> pulseServer,
                                 const CaptureSelection& selection, const XcbStreamConfiguration& configuration,
                                 std::shared_ptr<StreamOutputBridge> bridge, CaptureStreamFailureHandler failed)
    : configuration_(configuration),
      isWindowCapture_(selection.isWindowCapture),
      bridge_(std::move(bridge)),
      failed_(std::move(failed)),
      pulseServer_(std::move(pulseServer)),
      screen_(makeGrabber(displayName, selection)),
      pool_(configuration.width, configuration.height),
      samples_(static_cast<std::size_t>(std::max(1, configuration.queueDepth))) {}

XcbScreenStream::~XcbScreenStream() { stopCapture(); }

CaptureStreamFactory XcbScreenStream::factory(std::optional<std::string> displayName,
                                              std::optional<std::string> pulseServer) {
  return [displayName = std::move(displayName), pulseServer = std::move(pulseServer)](
             const CaptureSelection& selection, const XcbStreamConfiguration& configuration,
             std::shared_ptr<StreamOutputBridge> bridge,
             CaptureStreamFailureHandler failed) -> std::unique_ptr<CaptureStream> {
    return std::make_unique<XcbScreenStream>(displayName, pulseServer, selection, configuration, std::move(bridge),
                                             std::move(failed));
  };
}

void XcbScreenStream::startCapture(std::stop_token cancel) {
  // A caller that gave up on the start stops the stream while the start may still run: the stop
  // waits for it (it ends soon, being cancelled too), and a start that comes after the stop
  // starts nothing.
  const std::lock_guard lock(stopLock_);
  if (stopped_ || cancel.stop_requested()) throw CancellationError();
  if (configuration_.capturesAudio) {
    audio_ = std::make_unique<PulseAudioSystemAudioStream>(
        pulseServer_, configuration_.silencedApplications,
        [this](media::FramePtr block) {
          if (audioAttached_.load()) bridge_->didOutputAudioSample(std::move(block));
        },
        [this](std::exception_ptr error) { reportFailure(std::move(error)); });
    audio_->start(cancel);
  }
  delivery_ = std::jthread([this] { runDelivery(); });
  grabber_ = std::jthread([this](std::stop_token stop) { runGrabber(std::move(stop)); });
}

void XcbScreenStream::stopCapture() {
  const std::lock_guard lock(stopLock_);
  stopped_ = true;
  if (grabber_.joinable()) {
    grabber_.request_stop();
    grabber_.join();
  }
  // The sample thread hands on what is still queued, then ends.
  samples_.close();
  if (delivery_.joinable()) delivery_.join();
  if (audio_) audio_->stop();
}

void XcbScreenStream::runDelivery() {
  nameCurrentThread("convert");
  while (std::optional<ScreenSample> sample = samples_.pop()) {
    if (screenAttached_.load()) bridge_->didOutputScreenSample(*sample);
  }
}

void XcbScreenStream::removeOutputs() noexcept {
  screenAttached_ = false;
  audioAttached_ = false;
}

void XcbScreenStream::reportFailure(std::exception_ptr error) {
  if (!failureReported_.exchange(true)) failed_(std::move(error));
}

void XcbScreenStream::runGrabber(std::stop_token stop) {
  nameCurrentThread("grabber");
  const FramePacer pacer(Clock::now(), configuration_.minimumFrameInterval);
  std::int64_t frameIndex = 0;
  try {
    while (!stop.stop_requested()) {
      const Clock::time_point now = Clock::now();
      grabOnce(std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count());
      // Too late for whole frames: skip them rather than grab in a burst.
      const std::int64_t next = pacer.nextFrame(frameIndex, Clock::now());
      missedDeadlines_ += static_cast<std::uint64_t>(next - frameIndex - 1);
      frameIndex = next;
      std::unique_lock lock(paceLock_);
      paceWake_.wait_until(lock, stop, pacer.deadline(frameIndex), [] { return false; });
    }
  } catch (...) {
    if (!stop.stop_requested()) reportFailure(std::current_exception());
  }
}

void XcbScreenStream::grabOnce(std::int64_t microseconds) {
  if (!screenAttached_.load()) return;
  std::optional<desktop::XcbGrabbedImage> image =
      screen_->grab(configuration_.showsCursor ? desktop::XcbCursorGrab::take : desktop::XcbCursorGrab::skip);
  if (!image) {
    // Every segment is still on its way down the pipeline: the sample thread is behind.
    ++droppedFrames_;
    return;
  }
  const Rect2D sourceFrame = screen_->frame();
  Rect2D contentRect{0, 0, static_cast<double>(pool_.width()), static_cast<double>(pool_.height())};
  media::VideoFrame frame;
  if (travelsInPlace(*image, pool_)) {
    frame = frameOnSegment(*image);
  } else {
    frame = pool_.acquire();
    placePicture(*image, frame, contentRect);
  }
  if (configuration_.showsCursor) drawCursor(frame, contentRect, sourceFrame);
  frame.setTime(microseconds, media::kMicrosecondTimeBase);
  ScreenSample sample;
  sample.image = std::move(frame);
  sample.pts = microseconds;
  sample.timeBase = media::kMicrosecondTimeBase;
  sample.info.status = CaptureFrameStatus::complete;
  if (isWindowCapture_) {
    sample.info.screenRect = sourceFrame;
    sample.info.contentRect = contentRect;
    sample.info.scaleFactor = 1.0;
  }
  ++grabbedFrames_;
  if (!samples_.tryPush(std::move(sample))) ++droppedFrames_;
}

void XcbScreenStream::placePicture(const desktop::XcbGrabbedImage& image, media::VideoFrame& frame,
                                   Rect2D& contentRect) {
  const int width = frame.width();
  const int height = frame.height();
  if (image.width == width && image.height == height) {
    // The pad byte of a depth-24 pixel is undefined; the frame is opaque.
    for (int y = 0; y < height; ++y) {
      const auto* source = reinterpret_cast<const std::uint32_t*>(image.pixels + static_cast<std::ptrdiff_t>(y) * image.stride);
      auto* destination = reinterpret_cast<std::uint32_t*>(frame.row(y));
      for (int x = 0; x < width; ++x) destination[x] = source[x] | kOpaque;
    }
    return;
  }
  // A window that changed size: scaled to fit, keeping its shape, on black.
  const double scale = std::min(static_cast<double>(width) / image.width, static_cast<double>(height) / image.height);
  const int fitWidth = std::clamp(static_cast<int>(std::lround(image.width * scale)), 1, width);
  const int fitHeight = std::clamp(static_cast<int>(std::lround(image.height * scale)), 1, height);
  const int left = (width - fitWidth) / 2;
  const int top = (height - fitHeight) / 2;
  for (int y = 0; y < height; ++y) std::fill_n(reinterpret_cast<std::uint32_t*>(frame.row(y)), width, kOpaque);
  scaler_.reset(sws_getCachedContext(scaler_.release(), image.width, image.height, AV_PIX_FMT_BGR0, fitWidth,
                                     fitHeight, AV_PIX_FMT_BGRA, SWS_BILINEAR, nullptr, nullptr, nullptr));
  if (!scaler_) throw media::FfmpegError("Scaling a grabbed window", AVERROR(EINVAL));
  const std::uint8_t* sourcePlanes[1] = {image.pixels};
  const int sourceStrides[1] = {image.stride};
  std::uint8_t* destinationPlanes[1] = {frame.row(top) + static_cast<std::ptrdiff_t>(left) * 4};
  const int destinationStrides[1] = {frame.stride()};
  sws_scale(scaler_.get(), sourcePlanes, sourceStrides, 0, image.height, destinationPlanes, destinationStrides);
  contentRect = Rect2D{static_cast<double>(left), static_cast<double>(top), static_cast<double>(fitWidth),
                       static_cast<double>(fitHeight)};
}

void XcbScreenStream::drawCursor(media::VideoFrame& frame, const Rect2D& contentRect, const Rect2D& sourceFrame) {
  const desktop::XcbCursorImage* cursor = screen_->cursor();
  if (cursor == nullptr || sourceFrame.width <= 0 || sourceFrame.height <= 0) return;
  const double scaleX = contentRect.width / sourceFrame.width;
  const double scaleY = contentRect.height / sourceFrame.height;
  const int left = static_cast<int>(std::floor(contentRect.x + (cursor->x - sourceFrame.x) * scaleX));
  const int top = static_cast<int>(std::floor(contentRect.y + (cursor->y - sourceFrame.y) * scaleY));
  const int firstRow = std::max(0, -top);
  const int lastRow = std::min(cursor->height, frame.height() - top);
  const int firstColumn = std::max(0, -left);
  const int lastColumn = std::min(cursor->width, frame.width() - left);
  for (int row = firstRow; row < lastRow; ++row) {
    auto* destination = reinterpret_cast<std::uint32_t*>(frame.row(top + row));
    const std::uint32_t* source = cursor->pixels.data() + static_cast<std::ptrdiff_t>(row) * cursor->width;
    for (int column = firstColumn; column < lastColumn; ++column) {
      destination[left + column] = over(source[column], destination[left + column]);
    }
  }
}

}  // namespace zividadaz
