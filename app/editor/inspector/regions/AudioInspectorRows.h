#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "app/editor/inspector/regions/RegionStepperRange.h"
#include "engine/timeline/tracks/ExtraAudioTrack.h"

namespace zividadaz::app {

// What the Audio module shows of the extra audio track and of one card, and where
// "Add Audio Region" puts a new region. Pure.
struct AudioInspectorRows {
  static constexpr double kTimeStepSeconds = 0.1;
  static constexpr double kVolumeStep = 0.05;
  static constexpr RegionStepperRange kVolumeRange{0, 2};
  static constexpr std::string_view kEmptyTitle = "No extra audio yet";
  static constexpr std::string_view kEmptySubtitle =
      "Add a supporting audio region and point it at a local audio file. It will be mixed into export.";

  // "<n> layers".
  static std::string layerCount(std::size_t count);
  // "Audio <index + 1>".
  static std::string title(std::size_t index);
  // The length, "%.2fs".
  static std::string subtitle(const ExtraAudioRegion& region);

  struct Span {
    double start = 0;
    double end = 0;
    friend bool operator==(const Span&, const Span&) = default;
  };
  // A new region: at the playhead, but at least a second before the take's end when the take is
  // longer than that; two seconds long, cut at the take's end.
  static Span addedSpan(double playhead, double duration);

  static RegionStepperRange startRange(const ExtraAudioRegion& region) {
    return RegionStepperRange::cardStart(region.endTime);
  }
  static RegionStepperRange endRange(const ExtraAudioRegion& region, double duration) {
    return RegionStepperRange::cardEnd(region.startTime, duration);
  }
};

}  // namespace zividadaz::app
