#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "engine/media/VideoFrame.h"
#include "engine/render/compositor/PreviewFrameMailbox.h"

namespace zividadaz::testing {

// Takes every frame posted to a preview mailbox and keeps it with its time, so a test can wait for
// the frame it expects (by event order, never by a timing bound).
class PreviewFrameCatcher {
 public:
  explicit PreviewFrameCatcher(std::shared_ptr<render::PreviewFrameMailbox> mailbox);
  ~PreviewFrameCatcher();
  PreviewFrameCatcher(const PreviewFrameCatcher&) = delete;
  PreviewFrameCatcher& operator=(const PreviewFrameCatcher&) = delete;

  // A frame's time in seconds.
  static double secondsOf(const media::VideoFrame& frame);

  // The first frame, from post number `after` on, that `accept` takes; none when no such frame
  // comes within 20 s.
  std::optional<media::VideoFrame> waitFor(const std::function<bool(const media::VideoFrame&)>& accept,
                                           std::size_t after = 0);
  // The first frame of time `seconds` from post number `after` on.
  std::optional<media::VideoFrame> waitForTime(double seconds, std::size_t after = 0);

  std::size_t count() const;
  std::vector<double> times() const;
  // What `clock` said at each post, once it is watched.
  std::vector<double> clockAtPost() const;
  void watchClock(std::function<double()> clock);

 private:
  std::shared_ptr<render::PreviewFrameMailbox> mailbox_;
  mutable std::mutex mutex_;
  std::condition_variable posted_;
  std::vector<media::VideoFrame> frames_;
  std::vector<double> times_;
  std::vector<double> clockAtPost_;
  std::function<double()> clock_;
};

// Same size and the same bytes in every pixel.
bool samePixels(const media::VideoFrame& a, const media::VideoFrame& b);

}  // namespace zividadaz::testing
