#pragma once

#include <functional>
#include <mutex>
#include <optional>
#include <utility>

#include "engine/media/VideoFrame.h"

namespace zividadaz::render {

// Hands the newest preview picture from the renderer's threads to whoever puts it on screen.
// Latest wins: a frame posted before the previous one was taken replaces it, so a slow screen never
// holds the renderer back and never shows a stale picture after a newer one. Frames are shared, not
// copied. Thread-safe; the notice runs on the posting thread with no lock held.
class PreviewFrameMailbox {
 public:
  PreviewFrameMailbox() = default;
  PreviewFrameMailbox(const PreviewFrameMailbox&) = delete;
  PreviewFrameMailbox& operator=(const PreviewFrameMailbox&) = delete;

  // Called after every post, on the posting thread. Set it before frames flow; an empty one clears it.
  void setOnPosted(std::function<void()> onPosted) {
    std::lock_guard lock(mutex_);
    onPosted_ = std::move(onPosted);
  }

  void post(media::VideoFrame frame) {
    std::function<void()> notice;
    {
      std::lock_guard lock(mutex_);
      pending_ = std::move(frame);
      notice = onPosted_;
    }
    if (notice) notice();
  }

  // The newest frame posted since the last take, if any.
  std::optional<media::VideoFrame> take() {
    std::lock_guard lock(mutex_);
    std::optional<media::VideoFrame> frame = std::move(pending_);
    pending_.reset();
    return frame;
  }

 private:
  std::mutex mutex_;
  std::optional<media::VideoFrame> pending_;
  std::function<void()> onPosted_;
};

}  // namespace zividadaz::render
