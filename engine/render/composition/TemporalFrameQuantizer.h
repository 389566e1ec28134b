#pragma once

#include <cstdint>

namespace zividadaz {

// Snaps times on an asset's time line to its frame grid, so nearby requests (motion-blur samples,
// neighbouring output frames) name the same frame, and says when to ask for a frame: a quarter
// frame after its start, away from the boundaries of its interval.
struct TemporalFrameQuantizer {
  static constexpr double kHighestRate = 240;
  static constexpr double kFallbackStep = 1.0 / 60;
  static constexpr std::int32_t kTimeScale = 60000;

  double durationSeconds = 0;        // 0 when unknown
  double frameStep = kFallbackStep;  // seconds per frame
  std::int32_t preferredTimeScale = kTimeScale;
  double sampleOffset = kFallbackStep / 4;  // seconds into a frame at which it is requested

  struct Fields {
    double durationSeconds = 0;
    double frameRate = 0;
  };
  // The duration when finite and not negative, else 0; a step of 1 / min(rate, 240) for a finite
  // rate of at least 1, else 1/60; the offset a quarter step.
  static TemporalFrameQuantizer make(const Fields& fields) noexcept;

  // The frame holding `seconds`: the time raised to 0 (NaN too) and, when the duration is known,
  // lowered to it; divided by the step and rounded, halves away from zero. Beyond the range of
  // keys (an unknown duration and an absurd time) the largest key.
  std::int64_t key(double seconds) const noexcept;
  // When frame `key` is requested: a quarter step after its start, clamped into the asset and
  // never later than min(half the duration, the offset) before its end.
  double sampleTime(std::int64_t key) const noexcept;

  friend bool operator==(const TemporalFrameQuantizer&, const TemporalFrameQuantizer&) = default;
};

}  // namespace zividadaz
