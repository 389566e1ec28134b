#pragma once

#include <vector>

#include "engine/render/composition/MediaComposition.h"
#include "engine/timeline/tracks/TimelineTimeMapper.h"

namespace zividadaz {

// The retimed segments of a source `mapper.sourceDuration()` long, in source order: normal-speed
// stretches between the speed regions and one segment per region as the mapper resolved it (the
// region that sorts first keeps an overlap; empty and cut-away regions give nothing). Each
// segment's edited start is the sum of the edited durations before it. Segments are never merged.
std::vector<CompositionSegment> compositionSegments(const TimelineTimeMapper& mapper);

// `working` (the recording, or its trimmed composition) laid out on the edited time line of
// `mapper`, which the caller built from the working duration and the export timeline's speed
// regions: composition time t shows what `working` shows at `mapper.sourceTime(t)`. Video and
// audio tracks share the segments.
MediaComposition makeEditedComposition(const MediaComposition& working, const TimelineTimeMapper& mapper);

}  // namespace zividadaz
