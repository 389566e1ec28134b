#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <utility>

#include "engine/support/values/Hasher.h"

namespace zividadaz {

// A recording's start and end in wall-clock seconds made usable: a non-finite start becomes 0,
// a non-finite end or one not after the start becomes the start.
std::pair<double, double> sanitizedCaptureTimes(double startedAt, double endedAt);

// The camera movie of a finished recording.
struct CameraCaptureTrackResult {
  std::filesystem::path mediaURL{};
  // Wall-clock seconds since 1970; `endedAt` is never earlier than `startedAt` after `make`.
  double startedAt = 0;
  double endedAt = 0;

  // `fields` with the two times sanitised; the file is kept as given.
  static CameraCaptureTrackResult make(CameraCaptureTrackResult fields);

  // endedAt - startedAt when that is at least 0 (fields may be written after `make`), else 0.
  double duration() const;

  friend bool operator==(const CameraCaptureTrackResult&, const CameraCaptureTrackResult&) = default;
};

}  // namespace zividadaz

template <>
struct std::hash<zividadaz::CameraCaptureTrackResult> {
  std::size_t operator()(const zividadaz::CameraCaptureTrackResult& track) const noexcept {
    return zividadaz::Hasher()
        .add(static_cast<std::uint64_t>(std::filesystem::hash_value(track.mediaURL)))
        .add(track.startedAt)
        .add(track.endedAt)
        .value();
  }
};
