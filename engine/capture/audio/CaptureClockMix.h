#pragma once

#include <cstdint>
#include <vector>

namespace zividadaz {

// Sums the sound of several sources on the capture clock: each source adds its interleaved float
// samples at their own stamps (in samples of the capture clock), and the mix is taken in order
// from its read position on, silence where no source played. It holds a fixed window of
// `capacitySamples` after the read position, allocated once: what a source delivers before the
// read position (too late) or beyond the window is left out. Taken samples are clipped to
// [-1, 1].
//
// A plain value used by one thread.
class CaptureClockMix {
 public:
  CaptureClockMix(int channels, int capacitySamples);

  // Empties the mix and moves its read position to `sample`.
  void startAt(std::int64_t sample) noexcept;
  std::int64_t readPosition() const noexcept { return read_; }

  // Adds `count` samples stamped at `startSample`.
  void add(std::int64_t startSample, const float* interleaved, int count) noexcept;
  // Moves the samples from the read position up to `upTo`, at most `maxCount`, into `out` and
  // returns how many.
  int take(float* out, int maxCount, std::int64_t upTo) noexcept;

 private:
  int channels_;
  int capacity_;
  std::vector<float> ring_;
  std::int64_t read_ = 0;
};

}  // namespace zividadaz
