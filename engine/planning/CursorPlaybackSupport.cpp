#include "engine/planning/CursorPlaybackSupport.h"

#include <algorithm>

namespace zividadaz::CursorPlaybackSupport {

std::optional<double> lastActivityTime(const EventTimeline& events) {
  std::optional<double> last;
  if (!events.mouseEvents.empty()) last = events.mouseEvents.back().timestamp;
  if (!events.cursorStates.empty()) {
    const double state = events.cursorStates.back().timestamp;
    last = last ? std::max(*last, state) : state;
  }
  return last;
}

}  // namespace zividadaz::CursorPlaybackSupport
