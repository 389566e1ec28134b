#include "app/editor/session/ExportPresetChoice.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/export/ExportPresetStore.h"
#include "engine/support/values/Numeric.h"

namespace zividadaz::app::ExportPresetChoice {
namespace {

template <class Regions>
double latestEnd(const Regions& regions) {
  double latest = 0;
  for (const auto& region : regions) latest = std::max(latest, region.endTime);
  return latest;
}

}  // namespace

double aspectRatio(ExportAspectPreset aspect) {
  constexpr std::array<double, 5> kRatios{16.0 / 9.0, 0.5625, 1, 4.0 / 3.0, 0.75};
  return kRatios[caseIndex(aspect)];
}

double sourceRatio(const std::optional<Size2D>& sourceSize) {
  if (sourceSize && sourceSize->width > 0 && sourceSize->height > 0) return sourceSize->width / sourceSize->height;
  return 16.0 / 9.0;
}

ExportPreset fallbackPreset() {
  return ExportPreset::required1080p(ExportAspectPreset::horizontal16x9, ExportSpeedQualityMode::highQuality);
}

std::vector<ExportPreset> offeredPresets(const ExportCapabilityGate& capability) {
  std::vector<ExportPreset> presets = ExportPresetStore::builtInPresets(capability);
  if (presets.empty()) presets.push_back(fallbackPreset());
  return presets;
}

std::string resolvedExportPresetID(std::optional<ExportAspectPreset> persistedAspect,
                                   const std::optional<Size2D>& sourceSize, const std::vector<ExportPreset>& presets) {
  if (presets.empty()) return fallbackPreset().id;
  if (persistedAspect) {
    const auto stored = std::find_if(presets.begin(), presets.end(),
                                     [&](const ExportPreset& preset) { return preset.aspect == *persistedAspect; });
    if (stored != presets.end()) return stored->id;
  }
  const double target = sourceRatio(sourceSize);
  const ExportPreset* best = &presets.front();
  double bestDistance = std::abs(aspectRatio(best->aspect) - target);
  for (const ExportPreset& preset : presets) {
    const double distance = std::abs(aspectRatio(preset.aspect) - target);
    if (distance < bestDistance || (distance == bestDistance && preset.id < best->id)) {
      best = &preset;
      bestDistance = distance;
    }
  }
  return best->id;
}

CropRegion centeredCropRegion(ExportAspectPreset aspect, const std::optional<Size2D>& sourceSize) {
  const double source = sourceRatio(sourceSize);
  const double target = aspectRatio(aspect);
  if (!(source > 0) || std::abs(source - target) < 0.0001) return CropRegion::make(CropRegion::fullFrame());
  if (target < source) {
    const double width = clampValue(target / source, 0.05, 1);
    return CropRegion::make({(1 - width) / 2, 0, width, 1});
  }
  const double height = clampValue(source / target, 0.05, 1);
  return CropRegion::make({0, (1 - height) / 2, 1, height});
}

double inferredDuration(const EventTimeline& events, const TimelineModel& timeline) {
  const double lastMouse = events.mouseEvents.empty() ? 0 : events.mouseEvents.back().timestamp;
  const double lastKey = events.keyEvents.empty() ? 0 : events.keyEvents.back().timestamp;
  return std::max({lastMouse, lastKey, latestEnd(timeline.zoomTrack.segments), latestEnd(timeline.speedTrack.regions),
                   latestEnd(timeline.annotationTrack.regions), latestEnd(timeline.extraAudioTrack.regions), 1.0});
}

const ExportPreset* presetWithID(const std::vector<ExportPreset>& presets, const std::string& id) {
  const auto found =
      std::find_if(presets.begin(), presets.end(), [&](const ExportPreset& preset) { return preset.id == id; });
  return found != presets.end() ? &*found : nullptr;
}

}  // namespace zividadaz::app::ExportPresetChoice
