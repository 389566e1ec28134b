#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "app/editor/inspector/regions/RegionStepperRange.h"
#include "engine/timeline/tracks/ZoomSegment.h"

namespace zividadaz::app {

// What the Zoom module shows of the zoom track and of one segment's row, from published values.
struct ZoomInspectorRows {
  // The shortest segment the row's steppers and playhead snaps keep.
  static constexpr double kMinimumSegmentLength = 1.0 / 60.0;
  static constexpr double kStepSeconds = 0.05;

  // "1 zoom", else "<n> zooms" (also for none).
  static std::string zoomCount(std::size_t count);
  // "Generate Zooms" for an empty track, else "Refresh Auto-Zoom"; both generate.
  static std::string_view generateTitle(std::size_t count);
  static constexpr std::string_view kEmptyTitle = "No zoom moves yet";
  static constexpr std::string_view kEmptySubtitle =
      "Generate from click activity, then expand only the moves worth refining.";

  // "Move <index + 1>".
  static std::string title(std::size_t index);
  // "<mode> · <transition> · <length %.2fs>".
  static std::string detail(const ZoomSegment& segment);
  static std::string_view modeLabel(ZoomMode mode);
  static std::string_view transitionLabel(ZoomTransitionStyle style);
  static constexpr std::array kModes{ZoomMode::auto_, ZoomMode::manual};
  static constexpr std::array kTransitions{ZoomTransitionStyle::gentle, ZoomTransitionStyle::smooth,
                                           ZoomTransitionStyle::snappy};

  // Start: 0 … max(end − 1/60, 0). End: start + 1/60 … max(duration, start + 1/60).
  static RegionStepperRange startRange(const ZoomSegment& segment);
  static RegionStepperRange endRange(const ZoomSegment& segment, double duration);
};

}  // namespace zividadaz::app
