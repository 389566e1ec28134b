#include "engine/capture/audio/CaptureClockMix.h"

#include <algorithm>

namespace zividadaz {

CaptureClockMix::CaptureClockMix(int channels, int capacitySamples)
    : channels_(channels),
      capacity_(capacitySamples),
      ring_(static_cast<std::size_t>(channels) * static_cast<std::size_t>(capacitySamples), 0.0f) {}

void CaptureClockMix::startAt(std::int64_t sample) noexcept {
  std::fill(ring_.begin(), ring_.end(), 0.0f);
  read_ = sample;
}

void CaptureClockMix::add(std::int64_t startSample, const float* interleaved, int count) noexcept {
  const std::int64_t begin = std::max(startSample, read_);
  const std::int64_t end = std::min(startSample + count, read_ + capacity_);
  for (std::int64_t sample = begin; sample < end; ++sample) {
    const float* from = interleaved + (sample - startSample) * channels_;
    float* to = ring_.data() + (sample % capacity_) * channels_;
    for (int channel = 0; channel < channels_; ++channel) to[channel] += from[channel];
  }
}

int CaptureClockMix::take(float* out, int maxCount, std::int64_t upTo) noexcept {
  const auto count = static_cast<int>(std::clamp<std::int64_t>(upTo - read_, 0, maxCount));
  for (int done = 0; done < count; ++done, ++read_) {
    float* from = ring_.data() + (read_ % capacity_) * channels_;
    for (int channel = 0; channel < channels_; ++channel) {
      *out++ = std::clamp(from[channel], -1.0f, 1.0f);
      from[channel] = 0.0f;
    }
  }
  return count;
}

}  // namespace zividadaz
