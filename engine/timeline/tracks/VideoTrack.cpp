#include "engine/timeline/tracks/VideoTrack.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/support/values/Numeric.h"

namespace zividadaz {
namespace {

// Uuid's byte order equals the order of its upper-case text, so no text is built to compare.
bool precedesInClipOrder(const TimelineClip& a, const TimelineClip& b) {
  if (a.lane != b.lane) return a.lane < b.lane;
  if (a.timelineRange.startTime < b.timelineRange.startTime) return true;
  if (b.timelineRange.startTime < a.timelineRange.startTime) return false;
  return a.id < b.id;
}

// The edited copy of the clips, with room for one more so a split appends without regrowing.
std::vector<TimelineClip> copyForEdit(const std::vector<TimelineClip>& clips) {
  std::vector<TimelineClip> copy;
  copy.reserve(clips.size() + 1);
  copy.assign(clips.begin(), clips.end());
  return copy;
}

}  // namespace

VideoTrack VideoTrack::make(std::vector<TimelineClip> clips, std::vector<TakeGroup> takeGroups) {
  normalizeClipOrder(clips);
  return {std::move(clips), std::move(takeGroups)};
}

double VideoTrack::frameStep(double fps) {
  if (!std::isfinite(fps)) return 1.0 / 60.0;
  return 1.0 / std::max(fps, 1.0);
}

double VideoTrack::snappedTime(double time, double fps) {
  const double step = frameStep(fps);
  const double t = std::isfinite(time) && time >= 0 ? time : 0;
  // A step so fine (a huge finite rate) or a time so late that t / step overflows: t is already
  // as near a multiple of the step as a double can say.
  const double steps = t / step;
  if (!std::isfinite(steps)) return t;
  return roundHalfToEven(steps) * step;
}

void VideoTrack::splitClip(const Uuid& clipID, double time, double fps) {
  const std::size_t index = clipIndex(clipID);
  const double step = frameStep(fps);
  const double t = snappedTime(time, fps);
  const TimelineClip& clip = clips[index];
  const double a = clip.timelineRange.startTime;
  const double b = clip.timelineRange.endTime;
  // Each slice must be longer than one step. Both forms are tested: near the boundary, rounding
  // can make a + step < t hold while t - a >= step does not.
  if (!(a + step < t && t < b - step) || !(t - a >= step && b - t >= step)) {
    throw VideoTrackEditError::splitTimeOutOfRange();
  }
  const double p = clip.sourceRange.startTime;
  const double m = p + (t - a);

  std::vector<TimelineClip> edited = copyForEdit(clips);
  TimelineClip& left = edited[index];
  left.timelineRange = ClipTimeRange::make({.startTime = a, .endTime = t});
  left.sourceRange = ClipTimeRange::make({.startTime = p, .endTime = m});
  // The right slice's source end follows from its length, not from the old source end.
  edited.push_back(TimelineClip::make({.id = Uuid::random(),
                                       .sourceID = left.sourceID,
                                       .sourceRange = ClipTimeRange::make({.startTime = m, .endTime = m + (b - t)}),
                                       .timelineRange = ClipTimeRange::make({.startTime = t, .endTime = b}),
                                       .lane = left.lane,
                                       .takeGroupID = left.takeGroupID}));
  replaceClips(std::move(edited));
}

void VideoTrack::trimClipIn(const Uuid& clipID, double time, double fps) {
  trimClip(clipID, time, fps, TrimEdge::start);
}

void VideoTrack::trimClipOut(const Uuid& clipID, double time, double fps) {
  trimClip(clipID, time, fps, TrimEdge::end);
}

void VideoTrack::rippleDelete(const Uuid& clipID, double fps) {
  const std::size_t index = clipIndex(clipID);
  const ClipTimeRange removed = clips[index].timelineRange;
  const double gap = snappedTime(removed.endTime - removed.startTime, fps);

  std::vector<TimelineClip> edited = copyForEdit(clips);
  edited.erase(edited.begin() + static_cast<std::ptrdiff_t>(index));
  // Every lane moves, but only clips at or after the end; a clip straddling the stretch stays.
  for (TimelineClip& clip : edited) {
    if (clip.timelineRange.startTime >= removed.endTime) {
      clip.timelineRange = ClipTimeRange::make({.startTime = snappedTime(clip.timelineRange.startTime - gap, fps),
                                                .endTime = snappedTime(clip.timelineRange.endTime - gap, fps)});
    }
  }
  replaceClips(std::move(edited));
  // Clips that still carry a removed group's identifier keep it.
  std::erase_if(takeGroups, [&](const TakeGroup& group) { return group.clipID == clipID; });
}

void VideoTrack::previewTake(const Uuid& groupID, const Uuid& takeID) {
  TakeGroup& group = takeGroups[takeGroupIndex(groupID)];
  const bool known = std::any_of(group.takes.begin(), group.takes.end(),
                                 [&](const ClipTake& take) { return take.id == takeID; });
  if (!known) throw VideoTrackEditError::takeNotFound();
  group.previewTakeID = takeID;
}

void VideoTrack::revertPreviewTake(const Uuid& groupID) { takeGroups[takeGroupIndex(groupID)].previewTakeID.reset(); }

void VideoTrack::commitPreviewTake(const Uuid& groupID) {
  TakeGroup& group = takeGroups[takeGroupIndex(groupID)];
  if (!group.previewTakeID) return;
  const Uuid previewID = *group.previewTakeID;
  const auto take = std::find_if(group.takes.begin(), group.takes.end(),
                                 [&](const ClipTake& candidate) { return candidate.id == previewID; });
  if (take == group.takes.end()) throw VideoTrackEditError::takeNotFound();
  const std::size_t index = clipIndex(group.clipID);

  std::vector<TimelineClip> edited = copyForEdit(clips);
  TimelineClip& clip = edited[index];
  const double start = take->sourceRange.startTime;
  clip.sourceID = take->sourceID;
  clip.sourceRange = ClipTimeRange::make({.startTime = start, .endTime = start + clip.duration()});
  clip.takeGroupID = group.id;
  replaceClips(std::move(edited));
  group.committedTakeID = previewID;
  group.previewTakeID.reset();
}

VideoTrack VideoTrack::fromJson(const JsonNode& node) {
  return {node.required<std::vector<TimelineClip>>("clips"), node.required<std::vector<TakeGroup>>("takeGroups")};
}

void to_json(Json& json, const VideoTrack& track) {
  json = Json{{"clips", track.clips}, {"takeGroups", track.takeGroups}};
}

std::size_t VideoTrack::clipIndex(const Uuid& clipID) const {
  const auto found =
      std::find_if(clips.begin(), clips.end(), [&](const TimelineClip& clip) { return clip.id == clipID; });
  if (found == clips.end()) throw VideoTrackEditError::clipNotFound();
  return static_cast<std::size_t>(found - clips.begin());
}

std::size_t VideoTrack::takeGroupIndex(const Uuid& groupID) const {
  const auto found =
      std::find_if(takeGroups.begin(), takeGroups.end(), [&](const TakeGroup& group) { return group.id == groupID; });
  if (found == takeGroups.end()) throw VideoTrackEditError::takeGroupNotFound();
  return static_cast<std::size_t>(found - takeGroups.begin());
}

void VideoTrack::trimClip(const Uuid& clipID, double time, double fps, TrimEdge edge) {
  const std::size_t index = clipIndex(clipID);
  const double step = frameStep(fps);
  const double t = snappedTime(time, fps);
  std::vector<TimelineClip> edited = copyForEdit(clips);
  TimelineClip& clip = edited[index];
  const auto [a, b] = clip.timelineRange;
  const auto [p, q] = clip.sourceRange;
  // The moved edge stays at least one step from the other; a clip shorter than one step grows
  // back to one step. The source edge moves by the same amount.
  if (edge == TrimEdge::start) {
    const double n = std::min(std::max(t, a), b - step);
    clip.timelineRange = ClipTimeRange::make({.startTime = n, .endTime = b});
    clip.sourceRange = ClipTimeRange::make({.startTime = p + (n - a), .endTime = q});
  } else {
    const double n = std::max(std::min(t, b), a + step);
    clip.timelineRange = ClipTimeRange::make({.startTime = a, .endTime = n});
    clip.sourceRange = ClipTimeRange::make({.startTime = p, .endTime = q - (b - n)});
  }
  replaceClips(std::move(edited));
}

void VideoTrack::replaceClips(std::vector<TimelineClip> edited) {
  normalizeClipOrder(edited);
  assertNoOverlap(edited);
  clips = std::move(edited);
}

void VideoTrack::normalizeClipOrder(std::vector<TimelineClip>& clips) {
  std::stable_sort(clips.begin(), clips.end(), precedesInClipOrder);
}

void VideoTrack::assertNoOverlap(const std::vector<TimelineClip>& clips) {
  // In clip order each lane is a run already sorted by start, so comparing neighbours of the
  // same lane checks every lane, each consecutive pair once.
  for (std::size_t i = 1; i < clips.size(); ++i) {
    const TimelineClip& previous = clips[i - 1];
    const TimelineClip& next = clips[i];
    if (next.lane == previous.lane &&
        next.timelineRange.startTime + kOverlapTolerance < previous.timelineRange.endTime) {
      throw VideoTrackEditError::overlapDetected(next.lane);
    }
  }
}

}  // namespace zividadaz
