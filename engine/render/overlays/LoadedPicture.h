#pragma once

#include <mutex>
#include <optional>
#include <utility>

#include "engine/media/VideoFrame.h"

namespace zividadaz {

// A picture a project names, read whole (`BackgroundAssetRenderer::loadPicture`): premultiplied
// BGRA, or none when it could not be read. While it holds a picture it holds the program's one turn
// to hold a whole picture, taken before the picture was read, so pictures read on several threads
// at once are read and held one after another: together they cost what the largest costs alone.
// Let one go (draw what it is needed for, at the size it is drawn) before reading the next, on the
// thread that read it.
class LoadedPicture {
 public:
  LoadedPicture() = default;
  LoadedPicture(std::unique_lock<std::mutex> turn, media::VideoFrame picture)
      : turn_(std::move(turn)), picture_(std::move(picture)) {}

  bool has_value() const noexcept { return picture_.has_value(); }
  explicit operator bool() const noexcept { return has_value(); }
  const media::VideoFrame& operator*() const { return *picture_; }
  const media::VideoFrame* operator->() const { return &*picture_; }

 private:
  std::unique_lock<std::mutex> turn_;  // released after the picture is let go
  std::optional<media::VideoFrame> picture_;
};

}  // namespace zividadaz
