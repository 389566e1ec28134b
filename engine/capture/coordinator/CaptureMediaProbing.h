#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>

#include "engine/support/values/Hasher.h"

namespace zividadaz {

// What a media probe found in one file.
struct CaptureMediaInfo {
  // Seconds as the container reports it, not sanitised: NaN when it reports none.
  double duration = 0;
  // At least one video track (a cover picture does not count).
  bool hasVideoTrack = false;
  bool hasAudioTrack = false;

  friend bool operator==(const CaptureMediaInfo&, const CaptureMediaInfo&) = default;
};

// Reads the duration and the kinds of tracks of a media file. Keeps no state; may be called from
// any thread.
class CaptureMediaProbing {
 public:
  virtual ~CaptureMediaProbing() = default;

  // Throws the media library's error when the file cannot be read as media.
  virtual CaptureMediaInfo mediaInfo(const std::filesystem::path& file) const = 0;

 protected:
  CaptureMediaProbing() = default;
  CaptureMediaProbing(const CaptureMediaProbing&) = default;
  CaptureMediaProbing& operator=(const CaptureMediaProbing&) = default;
};

}  // namespace zividadaz

template <>
struct std::hash<zividadaz::CaptureMediaInfo> {
  std::size_t operator()(const zividadaz::CaptureMediaInfo& info) const noexcept {
    return zividadaz::Hasher().add(info.duration).add(info.hasVideoTrack).add(info.hasAudioTrack).value();
  }
};
