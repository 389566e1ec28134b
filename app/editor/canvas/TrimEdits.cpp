#include "app/editor/canvas/TrimEdits.h"

#include "engine/session/PlaybackTrim.h"

namespace zividadaz::app {
namespace {

// A range that cuts nothing off is stored as no trim at all.
std::optional<ClipTimeRange> storedTrim(const ClipTimeRange& range, double duration) {
  return PlaybackTrim::isActive(range, duration) ? std::optional(range) : std::nullopt;
}

}  // namespace

void TrimEdits::setTrimStart(double seconds) {
  const double duration = road_.previewDuration();
  const ClipTimeRange range = PlaybackTrim::clampedRange(seconds, road_.trimRange().endTime, duration,
                                                         EditorSessionModel::kMinimumTrimDuration);
  const std::optional<ClipTimeRange> stored = storedTrim(range, duration);
  road_.mutateTimeline([&](TimelineModel& timeline) { timeline.trimRange = stored; },
                       EditorSessionModel::PreviewRebuild::keep);
}

void TrimEdits::setTrimEnd(double seconds) {
  const double duration = road_.previewDuration();
  const ClipTimeRange range = PlaybackTrim::clampedRange(road_.trimRange().startTime, seconds, duration,
                                                         EditorSessionModel::kMinimumTrimDuration);
  const std::optional<ClipTimeRange> stored = storedTrim(range, duration);
  road_.mutateTimeline([&](TimelineModel& timeline) { timeline.trimRange = stored; },
                       EditorSessionModel::PreviewRebuild::keep);
}

}  // namespace zividadaz::app
