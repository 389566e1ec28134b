#pragma once

#include "engine/timeline/styles/AspectPreset.h"
#include "engine/support/values/Vec2.h"
#include "engine/timeline/tracks/ZoomSegment.h"
#include "engine/timeline/tracks/ZoomTrack.h"

namespace zividadaz {

// Adapts zoom segments to an output frame of another shape than the recording: into a narrower
// frame every segment zooms out a little (the subject would otherwise crowd the edges), and a
// normalised focus is kept away from the frame's edges. Only the ratio of `sourceSize` is read;
// a size without a positive ratio leaves segments untouched. Stateless; never fails.
struct ReframingEngine {
  ZoomSegment reframed(const ZoomSegment& segment, Size2D sourceSize, AspectPreset preset) const;

  // Every segment reframed, in track order, then stored through `ZoomTrack::make` (the times are
  // unchanged, so a sorted track keeps its order).
  ZoomTrack reframedTrack(const ZoomTrack& track, Size2D sourceSize, AspectPreset preset) const;
};

}  // namespace zividadaz
