#include "app/editor/inspector/looks/TypingEdits.h"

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
  road_.editNumber(TypingStyle::make({.burstGapSeconds = seconds}).burstGapSeconds,
                   ZIVIDADAZ_TIMELINE_FIELD(typingTrack.style.burstGapSeconds));
}
void TypingEdits::setTypingHoldDuration(double seconds) {
  road_.editNumber(TypingStyle::make({.holdDurationSeconds = seconds}).holdDurationSeconds,
                   ZIVIDADAZ_TIMELINE_FIELD(typingTrack.style.holdDurationSeconds));
}
void TypingEdits::setTypingFadeDuration(double seconds) {
  road_.editNumber(TypingStyle::make({.fadeDurationSeconds = seconds}).fadeDurationSeconds,
                   ZIVIDADAZ_TIMELINE_FIELD(typingTrack.style.fadeDurationSeconds));
}
void TypingEdits::setTypingMaxVisibleChips(int count) {
  const int chips = TypingStyle::make({.maxVisibleChips = count}).maxVisibleChips;
  road_.mutateTimeline([&](TimelineModel& timeline) { timeline.typingTrack.style.maxVisibleChips = chips; },
                       Rebuild::rebuild);
}

}  // namespace zividadaz::app
