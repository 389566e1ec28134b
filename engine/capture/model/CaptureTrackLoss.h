#pragma once

#include <string>

namespace zividadaz {

// A source that stopped delivering while its take went on (the microphone unplugged or its
// source removed): its track holds nothing from `seconds` (from the recording's start) to the end.
struct CaptureTrackLoss {
  enum class Track { microphone, camera };

  Track track = Track::microphone;
  double seconds = 0;

  friend bool operator==(const CaptureTrackLoss&, const CaptureTrackLoss&) = default;

  // What the user is told when the take ends: "The microphone stopped delivering sound at 0:03;
  // the recording has no microphone sound after that." (whole seconds, minutes not wrapped).
  std::string sentence() const;
};

}  // namespace zividadaz
