#include "tests/support/PreviewFrameCatcher.h"

#include <chrono>
#include <cmath>
#include <cstring>

namespace zividadaz::testing {

PreviewFrameCatcher::PreviewFrameCatcher(std::shared_ptr<render::PreviewFrameMailbox> mailbox)
    : mailbox_(std::move(mailbox)) {
  mailbox_->setOnPosted([this] {
    std::optional<media::VideoFrame> frame = mailbox_->take();
    if (!frame) return;
    {
      const std::lock_guard lock(mutex_);
      times_.push_back(secondsOf(*frame));
      if (clock_) clockAtPost_.push_back(clock_());
      frames_.push_back(std::move(*frame));
    }
    posted_.notify_all();
  });
}

PreviewFrameCatcher::~PreviewFrameCatcher() { mailbox_->setOnPosted({}); }

double PreviewFrameCatcher::secondsOf(const media::VideoFrame& frame) {
  return static_cast<double>(frame.pts()) * frame.timeBase().num / frame.timeBase().den;
}

std::optional<media::VideoFrame> PreviewFrameCatcher::waitFor(
    const std::function<bool(const media::VideoFrame&)>& accept, std::size_t after) {
  std::unique_lock lock(mutex_);
  std::size_t next = after;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (true) {
    for (; next < frames_.size(); ++next) {
      if (accept(frames_[next])) return frames_[next];
    }
    if (posted_.wait_until(lock, deadline) == std::cv_status::timeout && next == frames_.size()) return std::nullopt;
  }
}

std::optional<media::VideoFrame> PreviewFrameCatcher::waitForTime(double seconds, std::size_t after) {
  return waitFor([seconds](const media::VideoFrame& frame) { return std::fabs(secondsOf(frame) - seconds) < 1e-6; },
                 after);
}

std::size_t PreviewFrameCatcher::count() const {
  const std::lock_guard lock(mutex_);
  return frames_.size();
}

std::vector<double> PreviewFrameCatcher::times() const {
  const std::lock_guard lock(mutex_);
  return times_;
}

std::vector<double> PreviewFrameCatcher::clockAtPost() const {
  const std::lock_guard lock(mutex_);
  return clockAtPost_;
}

void PreviewFrameCatcher::watchClock(std::function<double()> clock) {
  const std::lock_guard lock(mutex_);
  clock_ = std::move(clock);
}

bool samePixels(const media::VideoFrame& a, const media::VideoFrame& b) {
  if (a.width() != b.width() || a.height() != b.height()) return false;
  for (int y = 0; y < a.height(); ++y) {
    if (std::memcmp(a.row(y), b.row(y), static_cast<std::size_t>(a.width()) * 4) != 0) return false;
  }
  return true;
}

}  // namespace zividadaz::testing
