#include "app/editor/canvas/TrimKeyStep.h"

#include <algorithm>
#include <cmath>

namespace zividadaz::app {
namespace {

constexpr double kFallbackFrameInterval = 1.0 / 30;

double safeDuration(double duration) { return std::isfinite(duration) && duration > 0 ? duration : 0; }

// Within the take even where the trim came in out of range.
double withinTake(double seconds, double duration) {
  return std::isfinite(seconds) ? std::clamp(seconds, 0.0, duration) : 0;
}

}  // namespace

TrimKeyStep::Travel TrimKeyStep::startTravel(double trimEnd, double duration, double minimumGap) {
  const double length = safeDuration(duration);
  return {0, std::max(0.0, withinTake(trimEnd, length) - minimumGap)};
}

TrimKeyStep::Travel TrimKeyStep::endTravel(double trimStart, double duration, double minimumGap) {
  const double length = safeDuration(duration);
  return {std::min(length, withinTake(trimStart, length) + minimumGap), length};
}

TrimKeyStep::Travel TrimKeyStep::playheadTravel(double duration) { return {0, safeDuration(duration)}; }

std::optional<double> TrimKeyStep::target(int key, Qt::KeyboardModifiers modifiers, double current, Travel travel,
                                          double frameInterval) {
  // Arrows on the keypad carry the keypad flag; they are the same arrows.
  const Qt::KeyboardModifiers held = modifiers & ~Qt::KeypadModifier;
  if ((held & ~Qt::ShiftModifier) != Qt::NoModifier) return std::nullopt;
  const double frame = std::isfinite(frameInterval) && frameInterval > 0 ? frameInterval : kFallbackFrameInterval;
  const double step = held.testFlag(Qt::ShiftModifier) ? 1.0 : frame;
  const double from = std::isfinite(current) ? current : travel.lower;
  double seconds = 0;
  switch (key) {
    case Qt::Key_Left:
      seconds = from - step;
      break;
    case Qt::Key_Right:
      seconds = from + step;
      break;
    case Qt::Key_Home:
      seconds = travel.lower;
      break;
    case Qt::Key_End:
      seconds = travel.upper;
      break;
    default:
      return std::nullopt;
  }
  return std::clamp(seconds, travel.lower, travel.upper);
}

}  // namespace zividadaz::app
