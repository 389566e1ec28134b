#include "app/editor/TrimSelectionGeometry.h"

#include <algorithm>
#include <cmath>

#include "app/editor/PreviewScopeFormatting.h"
#include "engine/support/TextFormat.h"

namespace zividadaz::app {
namespace {

constexpr double kShortestDuration = 1.0 / 60.0;

double atLeastOf(double value, double floor) { return value > floor ? value : floor; }

}  // namespace

TrimSelectionGeometry::TrimSelectionGeometry(double width, double height, double duration, double handleWidth)
    : width_(atLeastOf(width, 1)),
      height_(atLeastOf(height, 1)),
      handleWidth_(atLeastOf(handleWidth, 0)),
      safeDuration_(duration > kShortestDuration && std::isfinite(duration) ? duration : kShortestDuration),
      usable_(atLeastOf(width_ - handleWidth_, 1)) {}

double TrimSelectionGeometry::x(double seconds) const {
  const double fraction = seconds > 0 ? std::min(seconds / safeDuration_, 1.0) : 0;
  return handleWidth_ / 2 + fraction * usable_;
}

double TrimSelectionGeometry::time(double pointerX) const {
  const double clamped = std::min(atLeastOf(pointerX, handleWidth_ / 2), width_ - handleWidth_ / 2);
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
