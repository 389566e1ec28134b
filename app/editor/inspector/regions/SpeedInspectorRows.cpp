#include "app/editor/inspector/regions/SpeedInspectorRows.h"

#include <cstdio>

#include "engine/timeline/tracks/TimelineTimeMapper.h"

namespace zividadaz::app {

std::string SpeedInspectorRows::editedDurationBadge(double sourceDuration, std::span<const SpeedRegion> regions) {
  const TimelineTimeMapper mapper(SourceSeconds(sourceDuration), regions);
  char text[64];
  std::snprintf(text, sizeof text, "%.2fs out", mapper.editedDuration().seconds());
  return text;
}

std::string SpeedInspectorRows::title(std::size_t index) { return "Region " + std::to_string(index + 1); }

std::string SpeedInspectorRows::subtitle(const SpeedRegion& region) {
  char text[96];
  std::snprintf(text, sizeof text, "%.2fs \u2192 %.2fs", region.startTime, region.endTime);
  return text;
}

std::string_view SpeedInspectorRows::speedLabel(PlaybackSpeed speed) {
  switch (speed) {
    case PlaybackSpeed::x025:
      return "0.25x";
    case PlaybackSpeed::x05:
      return "0.5x";
    case PlaybackSpeed::x075:
      return "0.75x";
    case PlaybackSpeed::x125:
      return "1.25x";
    case PlaybackSpeed::x15:
      return "1.5x";
    case PlaybackSpeed::x175:
      return "1.75x";
    case PlaybackSpeed::x2:
      return "2x";
  }
  return "2x";
}

}  // namespace zividadaz::app
