#include "app/editor/inspector/looks/TypingEdits.h"

#include <algorithm>

#include "app/editor/session/EditNumbers.h"

namespace zividadaz::app {
namespace {

using Rebuild = EditorSessionModel::PreviewRebuild;

}  // namespace

void TypingEdits::setTypingEnabled(bool enabled) {
  road_.mutateTimeline([&](TimelineModel& timeline) { timeline.typingTrack.style.enabled = enabled; },
                       Rebuild::rebuild);
}
void TypingEdits::setTypingBurstGap(double seconds) {
  road_.editNumber(clampValue(seconds, 0.08, 1.2), ZIVIDADAZ_TIMELINE_FIELD(typingTrack.style.burstGapSeconds));
}
void TypingEdits::setTypingHoldDuration(double seconds) {
  road_.editNumber(clampValue(seconds, 0.1, 3), ZIVIDADAZ_TIMELINE_FIELD(typingTrack.style.holdDurationSeconds));
}
void TypingEdits::setTypingFadeDuration(double seconds) {
  road_.editNumber(clampValue(seconds, 0.08, 1.4), ZIVIDADAZ_TIMELINE_FIELD(typingTrack.style.fadeDurationSeconds));
}
void TypingEdits::setTypingMaxVisibleChips(int count) {
  const int chips = std::clamp(count, 1, 16);
  road_.mutateTimeline([&](TimelineModel& timeline) { timeline.typingTrack.style.maxVisibleChips = chips; },
                       Rebuild::rebuild);
}

}  // namespace zividadaz::app
