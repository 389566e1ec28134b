#include "engine/render/audio/AudioTrackLevel.h"

#include <algorithm>
#include <cmath>

namespace zividadaz {
namespace {

constexpr double kHighestRecordingVolume = 4;
constexpr double kHighestExtraVolume = 2;

// 0 for 0 or less, `highest` above it; a NaN gives 1 (the level left as it is).
float clampedVolume(double volume, double highest) noexcept {
  if (std::isnan(volume)) return 1;
  return static_cast<float>(std::clamp(volume, 0.0, highest));
}

}  // namespace

std::vector<AudioMixInput> positionalMixInputs(std::span<const std::optional<double>> extraVolumes) {
  std::vector<AudioMixInput> inputs;
  inputs.reserve(extraVolumes.size());
  int recordingTracks = 0;
  for (const std::optional<double>& extraVolume : extraVolumes) {
    if (extraVolume) {
      inputs.push_back({std::nullopt, *extraVolume});
      continue;
    }
    const AudioTrackRole role = recordingTracks == 0   ? AudioTrackRole::system
                                : recordingTracks == 1 ? AudioTrackRole::microphone
                                                       : AudioTrackRole::camera;
    ++recordingTracks;
    inputs.push_back({role, 1});
  }
  return inputs;
}

double AudioTrackLevel::gainAt(double seconds, double durationSeconds) const noexcept {
  double gain = volume;
  const double length = std::max(durationSeconds, 0.0);
  const double fadeIn = std::min(fadeInSeconds, length);
  if (fadeIn > 0 && seconds < fadeIn) gain = std::min(gain, volume * std::max(seconds, 0.0) / fadeIn);
  const double fadeOut = std::min(fadeOutSeconds, length);
  if (fadeOut > 0 && seconds > length - fadeOut) {
    gain = std::min(gain, volume * std::max(length - seconds, 0.0) / fadeOut);
  }
  return gain;
}

double noiseReductionOffsetDB(NoiseReductionLevel level) noexcept {
  switch (level) {
    case NoiseReductionLevel::off: return 0;
    case NoiseReductionLevel::low: return -0.8;
    case NoiseReductionLevel::medium: return -1.6;
    case NoiseReductionLevel::high: return -2.4;
  }
  return 0;
}

AudioTrackLevel resolvedTrackLevel(const AudioMixInput& input, const AudioMixState& mixState) {
  if (!input.role) return {clampedVolume(input.extraVolume, kHighestExtraVolume), 0, 0};
  const auto entry = mixState.trackStyles.find(*input.role);
  if (entry == mixState.trackStyles.end()) return {};
  const AudioTrackStyle& style = entry->second;
  const double volume = std::pow(10.0, style.gainDB / 20) * std::pow(10.0, noiseReductionOffsetDB(style.noiseReductionLevel) / 20);
  // Fades that are not numbers or not positive are no fades.
  const auto fade = [](double seconds) { return seconds > 0 ? seconds : 0.0; };
  return {style.muted ? 0.0f : clampedVolume(volume, kHighestRecordingVolume), fade(style.fadeInSeconds),
          fade(style.fadeOutSeconds)};
}

std::vector<float> resolvedTrackVolumes(std::span<const AudioMixInput> inputs, const AudioMixState& mixState) {
  std::vector<float> volumes;
  volumes.reserve(inputs.size());
  for (const AudioMixInput& input : inputs) volumes.push_back(resolvedTrackLevel(input, mixState).volume);
  return volumes;
}

}  // namespace zividadaz
