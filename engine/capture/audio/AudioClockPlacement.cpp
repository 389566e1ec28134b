#include "engine/capture/audio/AudioClockPlacement.h"

#include <algorithm>

namespace zividadaz {

AudioClockPlacement::Placement AudioClockPlacement::place(std::int64_t startSample, std::int64_t count) noexcept {
  count = std::max<std::int64_t>(count, 0);
  const std::int64_t tolerance = placedAny_ ? toleranceSamples_ : 0;
  const std::int64_t offset = startSample - nextSample_;
  Placement placement;
  if (offset > tolerance) {
    placement.silenceSamples = offset;
  } else if (offset < -tolerance) {
    placement.skippedSamples = std::min(-offset, count);
  }
  const std::int64_t kept = count - placement.skippedSamples;
  // A block cut away whole leaves the track where it was: the next stamp decides again.
  if (kept > 0 || placement.silenceSamples > 0) placedAny_ = true;
  nextSample_ += placement.silenceSamples + kept;
  return placement;
}

std::int64_t AudioClockPlacement::fillTo(std::int64_t sample) noexcept {
  const std::int64_t silence = std::max<std::int64_t>(sample - nextSample_, 0);
  nextSample_ += silence;
  return silence;
}

}  // namespace zividadaz
