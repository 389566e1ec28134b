#include "app/editor/inspector/regions/ZoomInspectorRows.h"

#include <cstdio>
#include <limits>

namespace zividadaz::app {

std::string ZoomInspectorRows::zoomCount(std::size_t count) {
  return count == 1 ? std::string("1 zoom") : std::to_string(count) + " zooms";
}

std::string_view ZoomInspectorRows::generateTitle(std::size_t count) {
  return count == 0 ? "Generate Zooms" : "Refresh Auto-Zoom";
}

std::string ZoomInspectorRows::title(std::size_t index) { return "Move " + std::to_string(index + 1); }

std::string ZoomInspectorRows::detail(const ZoomSegment& segment) {
  char length[48];
  std::snprintf(length, sizeof length, "%.2fs", segment.endTime - segment.startTime);
  std::string text(modeLabel(segment.mode));
  text += " \u00B7 ";
  text += transitionLabel(segment.transitionStyle);
  text += " \u00B7 ";
  text += length;
  return text;
}

std::string_view ZoomInspectorRows::modeLabel(ZoomMode mode) {
  return mode == ZoomMode::manual ? "Manual" : "Auto";
}

std::string_view ZoomInspectorRows::transitionLabel(ZoomTransitionStyle style) {
  switch (style) {
    case ZoomTransitionStyle::gentle:
      return "Gentle";
    case ZoomTransitionStyle::smooth:
      return "Smooth";
    case ZoomTransitionStyle::snappy:
      return "Snappy";
  }
  return "Smooth";
}

RegionStepperRange ZoomInspectorRows::startRange(const ZoomSegment& segment) {
  return RegionStepperRange::start(segment.endTime, kMinimumSegmentLength);
}

RegionStepperRange ZoomInspectorRows::endRange(const ZoomSegment& segment, double duration) {
  return RegionStepperRange::end(segment.startTime, duration, kMinimumSegmentLength,
                                 -std::numeric_limits<double>::infinity());
}

}  // namespace zividadaz::app
