#include "tests/support/ToneAnalysis.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zividadaz::testing {

double rootMeanSquare(std::span<const float> samples) {
  if (samples.empty()) return 0;
  double sum = 0;
  for (const float sample : samples) sum += static_cast<double>(sample) * sample;
  return std::sqrt(sum / static_cast<double>(samples.size()));
}

double toneFrequency(std::span<const float> samples, int sampleRate) {
  double first = -1;
  double last = -1;
  int crossings = 0;
  for (std::size_t i = 1; i < samples.size(); ++i) {
    if (samples[i - 1] < 0 && samples[i] >= 0) {
      const double at = static_cast<double>(i - 1) + samples[i - 1] / (samples[i - 1] - samples[i]);
      if (first < 0) first = at;
      last = at;
      ++crossings;
    }
  }
  if (crossings < 2) return 0;
  return (crossings - 1) * static_cast<double>(sampleRate) / (last - first);
}

double toneAmplitude(std::span<const float> samples, int sampleRate, double hz) {
  if (samples.empty()) return 0;
  const double omega = 2 * std::numbers::pi * hz / sampleRate;
  double real = 0;
  double imaginary = 0;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    real += samples[i] * std::cos(omega * static_cast<double>(i));
    imaginary += samples[i] * std::sin(omega * static_cast<double>(i));
  }
  return 2 * std::hypot(real, imaginary) / static_cast<double>(samples.size());
}

void appendPlanar(const AVFrame& frame, std::vector<std::vector<float>>& channels) {
  const int count = frame.ch_layout.nb_channels;
  if (channels.size() < static_cast<std::size_t>(count)) channels.resize(count);
  for (int c = 0; c < count; ++c) {
    const auto* samples = reinterpret_cast<const float*>(frame.extended_data[c]);
    channels[c].insert(channels[c].end(), samples, samples + frame.nb_samples);
  }
}

std::span<const float> window(const std::vector<float>& samples, int sampleRate, double fromSeconds, double toSeconds) {
  const auto clampIndex = [&](double seconds) {
    return static_cast<std::size_t>(std::clamp(std::llround(seconds * sampleRate), 0LL, static_cast<long long>(samples.size())));
  };
  const std::size_t from = clampIndex(fromSeconds);
  const std::size_t to = std::max(from, clampIndex(toSeconds));
  return std::span<const float>(samples).subspan(from, to - from);
}

}  // namespace zividadaz::testing
