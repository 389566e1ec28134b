#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <utility>

#include "engine/media/VideoFrame.h"

namespace zividadaz::render {

// Hands the newest preview picture from the renderer's threads to whoever puts it on screen.
// Latest wins: a frame posted before the previous one was shown replaces it, so a slow screen never
// holds the renderer back and never shows a stale picture after a newer one.
//
// The newest frame stays in the mailbox, numbered, for any number of viewers: each one asks for
// what is newer than the number it last showed (`newerThan`), so two views of one preview show the
// same composited picture and a view that appears later shows it at once. Frames are shared, not
// copied. Thread-safe; the notice runs on the posting thread with no lock held.
class PreviewFrameMailbox {
 public:
  // A posted frame and its place in the order of posts, from 1.
  struct Numbered {
    media::VideoFrame frame;
    std::uint64_t number = 0;
  };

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
      newest_.frame = std::move(frame);
      ++newest_.number;
      notice = onPosted_;
    }
    if (notice) notice();
  }

  // The newest frame when it came after post number `seen` (0: before any post), else none.
  std::optional<Numbered> newerThan(std::uint64_t seen) const {
    std::lock_guard lock(mutex_);
    if (newest_.number <= seen) return std::nullopt;
    return newest_;
  }

  // For a mailbox with one reader: the newest frame posted since the last take, if any.
  std::optional<media::VideoFrame> take() {
    std::lock_guard lock(mutex_);
    if (newest_.number <= taken_) return std::nullopt;
    taken_ = newest_.number;
    return newest_.frame;
  }

 private:
  mutable std::mutex mutex_;
  Numbered newest_;
  std::uint64_t taken_ = 0;  // the post `take` handed out last
  std::function<void()> onPosted_;
};

}  // namespace zividadaz::render
