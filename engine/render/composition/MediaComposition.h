#pragma once

#include <vector>

#include "engine/media/MediaSourceInfo.h"
#include "engine/timeline/tracks/ClipTimeRange.h"

namespace zividadaz {

// One contiguous stretch of the source movie placed on a composition's time line, played at
// `speed` source seconds per composition second.
struct CompositionSegment {
  ClipTimeRange sourceRange;   // seconds of the source movie
  double editedStartTime = 0;  // where the stretch starts in the composition, seconds
  double editedDuration = 0;   // how long it lasts there: source length / speed
  double speed = 1;

  friend bool operator==(const CompositionSegment&, const CompositionSegment&) = default;
};

// What an export reads: every track of one movie laid out on a new time line by segments that
// follow each other without gaps from composition time 0. A composition is a plan, not media:
// readers and decoders open `source.file` themselves and map their times through it. Times are
// plain seconds: a trimmed composition's time line is the edit model's source time and an edited
// one's is edited time, so the edit model's typed seconds are unwrapped where a composition is
// built from them.
struct MediaComposition {
  media::MediaSourceInfo source;
  std::vector<CompositionSegment> segments;  // in composition order
  double durationSeconds = 0;                // end of the last segment

  // The movie as it is: one segment over its whole duration (none when the duration is unknown).
  static MediaComposition wholeSource(media::MediaSourceInfo source);

  struct SourcePosition {
    const CompositionSegment* segment = nullptr;  // null for a composition without segments
    double sourceSeconds = 0;
  };
  // Where composition time `seconds` (clamped into the composition) comes from: the segment
  // holding it, ends included, the earlier one at a shared end. Without segments the source
  // time is the composition time (at least 0).
  SourcePosition sourcePosition(double seconds) const noexcept;
};

// The composition time at which `segment` shows source time `sourceSeconds`, kept inside the
// segment (a picture that starts before the segment shows from its start).
double compositionTime(const CompositionSegment& segment, double sourceSeconds) noexcept;

// Every track of `source` cut to `trimRange` (source seconds, as `PlaybackTrim` resolves it):
// composition time 0 shows the range start and the composition lasts as long as the range.
MediaComposition makeTrimmedComposition(media::MediaSourceInfo source, const ClipTimeRange& trimRange);

}  // namespace zividadaz
