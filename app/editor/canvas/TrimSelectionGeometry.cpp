#include "app/editor/canvas/TrimSelectionGeometry.h"

#include <algorithm>
#include <cmath>

#include "app/editor/preview/PreviewScopeFormatting.h"
#include "engine/support/values/Numeric.h"
#include "engine/support/text/TextFormat.h"

namespace zividadaz::app {
namespace {

constexpr double kShortestDuration = 1.0 / 60.0;

}  // namespace

TrimSelectionGeometry::TrimSelectionGeometry(double width, double height, double duration, double handleWidth)
    : width_(atLeast(width, 1)),
      height_(atLeast(height, 1)),
      handleWidth_(atLeast(handleWidth, 0)),
      safeDuration_(duration > kShortestDuration && std::isfinite(duration) ? duration : kShortestDuration),
      usable_(atLeast(width_ - handleWidth_, 1)) {}

double TrimSelectionGeometry::x(double seconds) const {
  const double fraction = seconds > 0 ? std::min(seconds / safeDuration_, 1.0) : 0;
  return handleWidth_ / 2 + fraction * usable_;
}

double TrimSelectionGeometry::time(double pointerX) const {
  const double clamped = std::min(atLeast(pointerX, handleWidth_ / 2), width_ - handleWidth_ / 2);
  return (clamped - handleWidth_ / 2) / usable_ * safeDuration_;
}

double TrimSelectionGeometry::selectionWidth(double startX, double endX) const {
  const double span = endX - startX;
  return span > handleWidth_ ? span : handleWidth_;
}

std::string TrimSelectionGeometry::accessibilityValue(double startTime, double endTime) {
  return "Start " + PreviewScopeFormatting::timeLabel(startTime) + ", end " +
         PreviewScopeFormatting::timeLabel(endTime) + ", keep " + formatFixed(endTime - startTime, 2) + " seconds";
}

}  // namespace zividadaz::app
