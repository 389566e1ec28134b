#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/capture/stream/CaptureStream.h"
#include "engine/capture/audio/PulseAudioSystemAudioStream.h"
#include "engine/desktop/XcbScreenGrabber.h"
#include "engine/media/FfmpegHandles.h"
#include "engine/media/FramePool.h"
#include "engine/support/threads/BoundedQueue.h"

namespace zividadaz {

// The screen stream on X11: a grabber thread ("grabber") takes a picture over MIT-SHM at the
// configured rate, paced by absolute deadlines on the monotonic clock, and draws the XFixes
// cursor in unless excluded. A picture of the frame's size travels on in the shared-memory
// segment it was grabbed into (one of the grabber's four); any other (a window that changed size)
// is scaled to fit into a pooled BGRA frame. A sample thread ("convert") hands the pictures to
// the bridge one at a time, and the writer converts them there, so the next grab overlaps the
// conversion. The grabber never waits: a picture that finds the sample queue full, or no free
// segment, is dropped and counted. The system sound comes from PulseAudio on a thread of its own.
//
// A failure of either thread after the start (the window closed, the X server or the sound
// server gone) ends that thread and is reported once through the failure handler.
class XcbScreenStream final : public CaptureStream {
 public:
  // Connects to `displayName` (nullopt: $DISPLAY) at once; throws `desktop::XcbError` when the
  // display or the window cannot be grabbed.
  XcbScreenStream(const std::optional<std::string>& displayName, std::optional<std::string> pulseServer,
                  const CaptureSelection& selection, const XcbStreamConfiguration& configuration,
                  std::shared_ptr<StreamOutputBridge> bridge, CaptureStreamFailureHandler failed);
  XcbScreenStream(const XcbScreenStream&) = delete;
  XcbScreenStream& operator=(const XcbScreenStream&) = delete;
  ~XcbScreenStream() override;

  void startCapture(std::stop_token cancel) override;
  void stopCapture() override;
  void removeOutputs() noexcept override;
  void countDelivery(CaptureDeliveryReport& report) const noexcept override {
    report.grabbedFrames += grabbedFrames();
    report.missedDeadlines += missedDeadlines();
    report.droppedByStream += droppedFrames();
  }

  // The default factory of the stream capture, on the given display and sound server.
  static CaptureStreamFactory factory(std::optional<std::string> displayName = std::nullopt,
                                      std::optional<std::string> pulseServer = std::nullopt);

  std::uint64_t grabbedFrames() const noexcept { return grabbedFrames_.load(); }
  // Deadlines the grabber missed by a whole interval or more (each a frame not taken).
  std::uint64_t missedDeadlines() const noexcept { return missedDeadlines_.load(); }
  // Pictures dropped because the sample thread was behind.
  std::uint64_t droppedFrames() const noexcept { return droppedFrames_.load(); }
  bool isGrabbing() const noexcept { return grabber_.joinable(); }

 private:
  void runGrabber(std::stop_token stop);
  void runDelivery();
  void grabOnce(std::int64_t microseconds);
  void placePicture(const desktop::XcbGrabbedImage& image, media::VideoFrame& frame, Rect2D& contentRect);
  void drawCursor(media::VideoFrame& frame, const Rect2D& contentRect, const Rect2D& sourceFrame);
  void reportFailure(std::exception_ptr error);

  const XcbStreamConfiguration configuration_;
  const bool isWindowCapture_;
  const std::shared_ptr<StreamOutputBridge> bridge_;
  const CaptureStreamFailureHandler failed_;
  const std::optional<std::string> pulseServer_;
  std::unique_ptr<desktop::XcbScreenGrabber> screen_;
  media::FramePool pool_;
  media::SwsContextPtr scaler_;

  std::atomic<bool> screenAttached_ = true;
  std::atomic<bool> audioAttached_ = true;
  std::atomic<bool> failureReported_ = false;
  std::atomic<std::uint64_t> grabbedFrames_ = 0;
  std::atomic<std::uint64_t> missedDeadlines_ = 0;
  std::atomic<std::uint64_t> droppedFrames_ = 0;
  BoundedQueue<ScreenSample> samples_;
  std::mutex stopLock_;  // orders the start, the stop and a cancel that meet
  bool stopped_ = false;
  std::mutex paceLock_;
  std::condition_variable_any paceWake_;

  std::unique_ptr<PulseAudioSystemAudioStream> audio_;
  std::jthread delivery_;
  std::jthread grabber_;  // last: started when everything it uses exists, stopped first
};

}  // namespace zividadaz
