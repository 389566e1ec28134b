#pragma once

#include <span>
#include <string>
#include <string_view>

#include "app/editor/inspector/regions/RegionStepperRange.h"
#include "engine/timeline/tracks/SpeedRegion.h"

namespace zividadaz::app {

// What the Speed module shows of the speed track and of one region's card, from published values.
struct SpeedInspectorRows {
  static constexpr double kStepSeconds = 0.1;
  static constexpr std::string_view kEmptyTitle = "No speed regions";
  static constexpr std::string_view kEmptySubtitle =
      "Add a retime region at the playhead, then pick a speed preset for that beat.";

  // The length of the video after retiming, "%.2fs out".
  static std::string editedDurationBadge(double sourceDuration, std::span<const SpeedRegion> regions);
  // "Region <index + 1>".
  static std::string title(std::size_t index);
  // "<start %.2fs> → <end %.2fs>".
  static std::string subtitle(const SpeedRegion& region);
  // "0.25x" … "2x", the chip's label and key.
  static std::string_view speedLabel(PlaybackSpeed speed);

  static RegionStepperRange startRange(const SpeedRegion& region) { return RegionStepperRange::cardStart(region.endTime); }
  static RegionStepperRange endRange(const SpeedRegion& region, double duration) {
    return RegionStepperRange::cardEnd(region.startTime, duration);
  }
};

}  // namespace zividadaz::app
