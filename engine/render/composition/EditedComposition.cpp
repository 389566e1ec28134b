#include "engine/render/composition/EditedComposition.h"

#include <algorithm>

namespace zividadaz {
namespace {

// `outer` (in working time) mapped through one working segment; false when they do not overlap.
bool composeInto(const CompositionSegment& outer, const CompositionSegment& inner, CompositionSegment& composed) {
  const double innerEnd = inner.editedStartTime + inner.editedDuration;
  const double from = std::max(outer.sourceRange.startTime, inner.editedStartTime);
  const double to = std::min(outer.sourceRange.endTime, innerEnd);
  if (!(from < to)) return false;
  const auto innerSource = [&](double time) {
    return inner.sourceRange.startTime + (time - inner.editedStartTime) * inner.speed;
  };
  composed.sourceRange = ClipTimeRange::make({.startTime = innerSource(from), .endTime = innerSource(to)});
  composed.editedStartTime = outer.editedStartTime + (from - outer.sourceRange.startTime) / outer.speed;
  composed.editedDuration = (to - from) / outer.speed;
  composed.speed = outer.speed * inner.speed;
  return true;
}

}  // namespace

std::vector<CompositionSegment> compositionSegments(const TimelineTimeMapper& mapper) {
  std::vector<CompositionSegment> segments;
  segments.reserve(mapper.segments().size());
  for (const TimelineTimeMapper::Segment& segment : mapper.segments()) {
    segments.push_back({ClipTimeRange::make({.startTime = segment.sourceStart.seconds(), .endTime = segment.sourceEnd.seconds()}),
                        segment.editedStart.seconds(), segment.editedEnd - segment.editedStart, segment.speed});
  }
  return segments;
}

MediaComposition makeEditedComposition(const MediaComposition& working, const TimelineTimeMapper& mapper) {
  MediaComposition edited;
  edited.source = working.source;
  const std::vector<CompositionSegment> retimed = compositionSegments(mapper);
  if (working.segments.empty()) {
    edited.segments = retimed;
  } else {
    edited.segments.reserve(retimed.size() + working.segments.size());
    for (const CompositionSegment& outer : retimed) {
      for (const CompositionSegment& inner : working.segments) {
        CompositionSegment composed;
        if (composeInto(outer, inner, composed)) edited.segments.push_back(composed);
      }
    }
  }
  if (!edited.segments.empty()) {
    const CompositionSegment& last = edited.segments.back();
    edited.durationSeconds = last.editedStartTime + last.editedDuration;
  }
  return edited;
}

}  // namespace zividadaz
