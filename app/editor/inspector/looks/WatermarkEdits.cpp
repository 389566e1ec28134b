#include "app/editor/inspector/looks/WatermarkEdits.h"

#include <string>
#include <utility>

#include "app/editor/session/EditNumbers.h"
#include "engine/support/text/TextTrimming.h"

namespace zividadaz::app {
namespace {

using Rebuild = EditorSessionModel::PreviewRebuild;

// One number as the style's own clamp (`WatermarkStyle::make`) stores it, so its range is written
// once, in the style.
double clampedWatermarkNumber(double WatermarkStyle::Fields::*field, double WatermarkStyle::*stored, double value) {
  WatermarkStyle::Fields fields{};
  fields.*field = value;
  return WatermarkStyle::make(fields).*stored;
}

}  // namespace

void WatermarkEdits::setWatermarkEnabled(bool enabled) {
  road_.mutateTimeline([&](TimelineModel& timeline) { timeline.watermarkTrack.style.enabled = enabled; },
                       Rebuild::rebuild);
}
void WatermarkEdits::setWatermarkKind(WatermarkKind kind) {
  road_.mutateTimeline([&](TimelineModel& timeline) { timeline.watermarkTrack.style.kind = kind; }, Rebuild::rebuild);
}
void WatermarkEdits::setWatermarkText(std::string_view text) {
  std::string trimmed = trimmingWhitespaceAndNewlines(text);
  road_.mutateTimeline([&](TimelineModel& timeline) { timeline.watermarkTrack.style.text = std::move(trimmed); },
                       Rebuild::rebuild);
}
void WatermarkEdits::setWatermarkImagePath(std::optional<std::string_view> path) {
  std::optional<std::string> stored;
  if (path) {
    std::string trimmed = trimmingWhitespaceAndNewlines(*path);
    if (!trimmed.empty()) stored = std::move(trimmed);
  }
  road_.mutateTimeline([&](TimelineModel& timeline) { timeline.watermarkTrack.style.imagePath = std::move(stored); },
                       Rebuild::rebuild);
}
void WatermarkEdits::setWatermarkOpacity(double value) {
  road_.editNumber(clampedWatermarkNumber(&WatermarkStyle::Fields::opacity, &WatermarkStyle::opacity, value),
                   ZIVIDADAZ_TIMELINE_FIELD(watermarkTrack.style.opacity));
}
void WatermarkEdits::setWatermarkWidthFraction(double value) {
  road_.editNumber(
      clampedWatermarkNumber(&WatermarkStyle::Fields::widthFraction, &WatermarkStyle::widthFraction, value),
      ZIVIDADAZ_TIMELINE_FIELD(watermarkTrack.style.widthFraction));
}
void WatermarkEdits::setWatermarkMarginFraction(double value) {
  road_.editNumber(
      clampedWatermarkNumber(&WatermarkStyle::Fields::marginFraction, &WatermarkStyle::marginFraction, value),
      ZIVIDADAZ_TIMELINE_FIELD(watermarkTrack.style.marginFraction));
}
void WatermarkEdits::setWatermarkAnchor(WatermarkAnchor anchor) {
  road_.mutateTimeline([&](TimelineModel& timeline) { timeline.watermarkTrack.style.anchor = anchor; },
                       Rebuild::rebuild);
}
void WatermarkEdits::setWatermarkShadowEnabled(bool enabled) {
  road_.mutateTimeline([&](TimelineModel& timeline) { timeline.watermarkTrack.style.shadowEnabled = enabled; },
                       Rebuild::rebuild);
}

}  // namespace zividadaz::app
