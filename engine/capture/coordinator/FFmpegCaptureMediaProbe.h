#pragma once

#include <filesystem>

#include "engine/capture/coordinator/CaptureMediaProbing.h"

namespace zividadaz {

// The media probe on libavformat. The duration is the container's (the longest of its streams);
// a video stream that only carries a cover picture is no video track. Only local files are
// read: the path is never taken as a URL, and nothing the file names outside itself is opened
// through another protocol.
class FFmpegCaptureMediaProbe final : public CaptureMediaProbing {
 public:
  // Throws `media::FfmpegError` when the file cannot be opened or read as media, and `FileError`
  // for anything but a regular file (a pipe would never end the read).
  CaptureMediaInfo mediaInfo(const std::filesystem::path& file) const override;
};

}  // namespace zividadaz
