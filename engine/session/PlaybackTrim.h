#pragma once

#include "engine/project/EventTimeline.h"
#include "engine/timeline/tracks/ClipTimeRange.h"
#include "engine/timeline/model/TimelineModel.h"

// The trim range of a recording: resolving the stored range against the screen movie, clamping
// a dragged range, and cutting the edit state and the recorded events to a range so that trimmed
// time starts at 0 at the range start. Ranges are seconds of source time. Nothing here fails:
// bad numbers are replaced as each operation says.
namespace zividadaz::PlaybackTrim {

// Tolerance of the activity test and of the event window, in seconds.
inline constexpr double kTolerance = 1.0 / 120.0;
// No trim is shorter than this (unless the source itself is), whatever the caller asks, in seconds.
inline constexpr double kSmallestDuration = 0.001;

// Whether the range cuts anything off a source of `sourceDuration` seconds: its start lies more
// than `kTolerance` after 0, or its end more than `kTolerance` away from the source's end. A
// non-finite or negative source duration counts as 0; a NaN start is judged by the end alone.
bool isActive(const ClipTimeRange& range, double sourceDuration);

// The range playback and export use: the whole source (0, D) without a stored trim range (no
// minimum applied), else `clampedRange` of the stored one.
ClipTimeRange resolvedRange(const TimelineModel& timeline, double sourceDuration, double minimumDuration);

// A range inside 0…D at least L long, where D is the source duration (0 when negative or not
// finite) and L = min(D, max(minimumDuration, kSmallestDuration)). A non-finite or negative start
// becomes 0 and a start beyond D − L becomes D − L; a non-finite end becomes D, and an end closer
// than L after the start (or before it) becomes start + L. D <= 0 gives (0, 0).
ClipTimeRange clampedRange(double startTime, double endTime, double sourceDuration, double minimumDuration);

// The timeline cut to `range` (taken as given; pass a resolved range) and shifted to start at 0:
// zoom segments, speed, annotation and extra-audio regions that overlap the range by more than a
// touching edge are kept, cut to it and rebuilt through their own `make`; each list is then put
// in its track's order. The trim range is removed; everything else, video clips included, is
// copied unchanged.
TimelineModel trimmedTimeline(const TimelineModel& timeline, const ClipTimeRange& range);

// The events within `kTolerance` of `range`, shifted so the range starts at 0 (times below 0
// become 0). The last mouse event and the last cursor state before the window are carried to
// time 0 unless a kept one already lies within `kTolerance` of 0, so the cut starts with the
// pointer where it was. Key events are rebuilt through `KeyEvent::make`; the lists then pass
// through `EventTimeline::make`.
EventTimeline trimmedEvents(const EventTimeline& events, const ClipTimeRange& range);

}  // namespace zividadaz::PlaybackTrim
