#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "app/editor/inspector/regions/RegionStepperRange.h"
#include "engine/timeline/tracks/AnnotationTrack.h"

namespace zividadaz::app {

// What the Annotations module shows of the annotation track and of one card, and how a card's
// control changes the region it was built with. Pure.
struct AnnotationsInspectorRows {
  static constexpr double kTimeStepSeconds = 0.1;
  static constexpr double kPlacementStep = 0.01;
  static constexpr RegionStepperRange kPositionRange{0, 1};
  static constexpr RegionStepperRange kSizeRange{0.05, 1};
  static constexpr std::string_view kEmptyTitle = "No annotations";
  static constexpr std::string_view kEmptySubtitle =
      "Add a text box, imported image, or figure callout at the current playhead.";

  // "<n> active".
  static std::string activeCount(std::size_t count);
  // "Annotation <index + 1>".
  static std::string title(std::size_t index);
  // "<type> · <length %.2fs>".
  static std::string subtitle(const AnnotationRegion& region);
  static std::string_view typeLabel(AnnotationType type);
  static std::string_view shapeLabel(AnnotationFigureShape shape);
  static std::string_view directionLabel(AnnotationArrowDirection direction);

  // The figure a card shows: the region's, or an arrow to the right when it has none.
  static AnnotationFigureData shownFigure(const AnnotationRegion& region);
  // No path when `typed` is blank after trimming white space and line breaks; else `typed` as is.
  static AnnotationRegion withImagePath(AnnotationRegion region, std::string typed);
  static AnnotationRegion withShape(AnnotationRegion region, AnnotationFigureShape shape);
  static AnnotationRegion withDirection(AnnotationRegion region, AnnotationArrowDirection direction);

  static RegionStepperRange startRange(const AnnotationRegion& region) {
    return RegionStepperRange::cardStart(region.endTime);
  }
  static RegionStepperRange endRange(const AnnotationRegion& region, double duration) {
    return RegionStepperRange::cardEnd(region.startTime, duration);
  }
};

}  // namespace zividadaz::app
