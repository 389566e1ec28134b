#include "engine/export/TranscodeOutputSettings.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/render/composition/ExportError.h"

namespace zividadaz {
namespace {

// 3840 × 2160: from here on highQuality gets the 4K floor.
constexpr std::int64_t kUltraHdPixels = 8'294'400;
constexpr std::int64_t kMaximumSide = 16384;
constexpr int kMaximumAudioChannels = 8;

struct BitRateRule {
  double bitsPerPixel;
  double floorMbps;
  double capMbps;
};

BitRateRule bitRateRule(ExportCodec codec, ExportSpeedQualityMode mode, double pixels) {
  const bool hevc = codec == ExportCodec::hevc;
  const double cap = hevc ? 60 : 80;
  if (mode == ExportSpeedQualityMode::fastPreview) return {hevc ? 0.065 : 0.09, 6, cap};
  return {hevc ? 0.105 : 0.145, pixels >= static_cast<double>(kUltraHdPixels) ? 32.0 : 16.0, cap};
}

[[noreturn]] void unusable() { throw ExportError(ExportErrorCase::unableToCreateSession); }

// A rounded value that fits an int of at least 1; `value` must already be finite.
int positiveInt(double value) {
  const double rounded = std::max(std::round(value), 1.0);
  if (!(rounded <= std::numeric_limits<int>::max())) unusable();
  return static_cast<int>(rounded);
}

int side(std::int64_t pixels) {
  if (pixels < 1 || pixels > kMaximumSide) unusable();
  return static_cast<int>(pixels);
}

}  // namespace

double heuristicBitRateMbps(const ExportPreset& preset) noexcept {
  // In double precision, exact for every real frame, so absurd sides cannot overflow.
  const double pixels = static_cast<double>(preset.resolution.width) * static_cast<double>(preset.resolution.height);
  const double fps = std::clamp(preset.fps, 24.0, 120.0);
  const BitRateRule rule = bitRateRule(preset.codec, preset.mode, pixels);
  double mbps = ((fps * pixels) * rule.bitsPerPixel) / 1'000'000;
  if (mbps <= rule.floorMbps) mbps = rule.floorMbps;
  return std::min(mbps, rule.capMbps);
}

std::int64_t resolvedAverageBitRate(const ExportPreset& preset) {
  const ExportBitrateProfile& bitrate = preset.bitrate;
  const bool explicitTarget = bitrate.strategy != ExportBitrateStrategy::auto_ && bitrate.targetMbps.has_value();
  const double bitsPerSecond = std::round((explicitTarget ? *bitrate.targetMbps : heuristicBitRateMbps(preset)) * 1e6);
  // 2^63 itself is out of range, and a NaN fails both comparisons.
  if (!(bitsPerSecond >= 1 && bitsPerSecond < 9.2e18)) unusable();
  return static_cast<std::int64_t>(bitsPerSecond);
}

int outputFramesPerSecond(double fps) {
  if (!std::isfinite(fps)) unusable();
  return positiveInt(fps);
}

TranscodeVideoSettings videoOutputSettings(const ExportPreset& preset) {
  TranscodeVideoSettings settings;
  settings.codec = preset.codec;
  settings.width = side(preset.resolution.width);
  settings.height = side(preset.resolution.height);
  settings.expectedSourceFrameRate = outputFramesPerSecond(preset.fps);
  settings.maxKeyFrameInterval = positiveInt(2 * preset.fps);
  settings.averageBitRate = resolvedAverageBitRate(preset);
  settings.profile = preset.profile;
  return settings;
}

TranscodeAudioSettings audioOutputSettings(const ExportAudioProfile& audio) {
  if (audio.sampleRateHz < 1 || audio.sampleRateHz > std::numeric_limits<int>::max()) unusable();
  if (audio.channels < 1 || audio.channels > kMaximumAudioChannels) unusable();
  if (audio.bitrateKbps < 1 || audio.bitrateKbps > std::numeric_limits<std::int64_t>::max() / 1000) unusable();
  return {static_cast<int>(audio.sampleRateHz), static_cast<int>(audio.channels), audio.bitrateKbps * 1000};
}

}  // namespace zividadaz
