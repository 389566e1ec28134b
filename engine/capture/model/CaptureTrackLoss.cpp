#include "engine/capture/model/CaptureTrackLoss.h"

#include <cmath>
#include <cstdio>

namespace zividadaz {
namespace {

// "m:ss" of whole seconds, never below 0.
std::string minutesAndSeconds(double seconds) {
  const long long whole = std::isfinite(seconds) && seconds > 0 ? static_cast<long long>(std::floor(seconds)) : 0;
  char text[32];
  std::snprintf(text, sizeof text, "%lld:%02lld", whole / 60, whole % 60);
  return text;
}

}  // namespace

std::string CaptureTrackLoss::sentence() const {
  const std::string at = minutesAndSeconds(seconds);
  if (track == Track::camera) {
    return "The camera stopped delivering pictures at " + at + "; the recording has no camera picture after that.";
  }
  return "The microphone stopped delivering sound at " + at + "; the recording has no microphone sound after that.";
}

}  // namespace zividadaz
