#include "engine/export/ExportPresetValidator.h"

#include <algorithm>
#include <cmath>

#include "engine/support/values/Numeric.h"

namespace zividadaz {
namespace {

constexpr double kMinimumFps = 1;
constexpr double kMaximumFps = 120;
constexpr std::int64_t k4KLongSide = 3840;

bool hevcAvailable(const ExportCapabilitySnapshot& capability) {
  return std::any_of(capability.codecs.begin(), capability.codecs.end(), [](const ExportCodecCapability& entry) {
    return entry.codec == ExportCodec::hevc && entry.supported;
  });
}

bool needs4KCheck(const ExportPreset& preset) {
  const bool is4K = std::max(preset.resolution.width, preset.resolution.height) >= k4KLongSide;
  // An optional preset that does not ask for 4K capability is left to the encoder.
  return is4K && (preset.compatibility.requires4KCapability || !preset.isOptional);
}

}  // namespace

ExportPresetValidationResult ExportPresetValidator::validate(const ExportPreset& preset,
                                                             const ExportCapabilitySnapshot& capability) const {
  ExportPresetValidationResult result{preset, preset, {}, std::nullopt};
  ExportPreset& resolved = result.resolvedPreset;
  std::vector<std::string>& warnings = result.warnings;

  // A NaN frame rate cannot be clamped; it is taken as the slowest rate rather than handed on to
  // an encoder that needs a finite one.
  const double clampedFps =
      std::isnan(preset.fps) ? kMinimumFps : std::min(std::max(preset.fps, kMinimumFps), kMaximumFps);
  if (clampedFps != preset.fps) {
    resolved.fps = clampedFps;
    const auto wholeFps = static_cast<std::int64_t>(roundHalfAwayFromZero(clampedFps));
    warnings.push_back("FPS clamped to " + std::to_string(wholeFps) + ".");
  }

  if (needs4KCheck(preset) && !capability.gate.supports4K) {
    if (!preset.compatibility.allowResolutionFallback) {
      result.blockedReason = "4K export is not supported on this machine.";
      return result;
    }
    warnings.push_back("4K not supported on this machine; using 1080p fallback.");
    resolved.resolution = ExportPreset::required1080p(preset.aspect, preset.mode).resolution;
    resolved.compatibility.requires4KCapability = false;
    resolved.isOptional = false;
  }

  if (preset.codec == ExportCodec::hevc && !hevcAvailable(capability)) {
    if (!preset.compatibility.allowCodecFallback) {
      result.blockedReason = "HEVC is not supported on this machine.";
      return result;
    }
    warnings.push_back("HEVC is unavailable; falling back to H.264.");
    resolved.codec = ExportCodec::h264;
    resolved.compatibility.requiresHEVCCapability = false;
    if (resolved.profile == ExportVideoProfile::hevcMain) resolved.profile = ExportVideoProfile::h264High;
  }

  if (resolved.codec == ExportCodec::h264 && resolved.profile == ExportVideoProfile::hevcMain) {
    resolved.profile = ExportVideoProfile::h264High;
    warnings.push_back("Video profile adjusted to H.264 High.");
  } else if (resolved.codec == ExportCodec::hevc && resolved.profile != ExportVideoProfile::hevcMain) {
    resolved.profile = ExportVideoProfile::hevcMain;
    warnings.push_back("Video profile adjusted to HEVC Main.");
  }

  if (resolved.container == ExportContainer::mov) {
    resolved.container = ExportContainer::mp4;
    warnings.push_back("Container adjusted to MP4 for the current exporter.");
  }

  // A NaN target could not become a bit rate, so it counts as invalid like a missing one.
  const auto& target = resolved.bitrate.targetMbps;
  if (resolved.bitrate.strategy != ExportBitrateStrategy::auto_ && (!target || std::isnan(*target) || *target < 1)) {
    resolved.bitrate = ExportBitrateProfile{};
    warnings.push_back("Bitrate target was invalid; switching to auto bitrate.");
  }

  return result;
}

}  // namespace zividadaz
