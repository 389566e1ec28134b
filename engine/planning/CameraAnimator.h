#pragma once

#include "engine/planning/CameraTransform.h"
#include "engine/planning/ZoomTrackIndex.h"
#include "engine/timeline/tracks/ZoomTrack.h"

namespace zividadaz {

// The camera of one instant and how far it has come into its zooms: `reach` is 0 at rest and 1
// once a zoom's ramp in is done (the sum of the covering zooms' eased ramps, at most 1), moving
// with exactly their easing. What follows the camera besides the zoom (the part of the frame an
// output of another shape keeps) moves by it, so it starts, eases and ends with the zoom.
struct CameraPose {
  CameraTransform transform;
  double reach = 0;

  friend bool operator==(const CameraPose&, const CameraPose&) = default;
};

// The virtual camera at any instant of source time, from the zoom segments: each enabled segment
// ramps in over its first T seconds and out over its last T (eased by its transition style), and
// overlapping segments blend, the centre by their weights and the zoom to the strongest one.
// A pure function of its inputs: callable from any thread, for times in any order.
struct CameraAnimator {
  // Initialised to the values the application builds its animators with.
  double transitionFraction = 0.22;         // share of a segment's length used by each ramp
  double minimumTransitionDuration = 0.12;  // seconds; shortest ramp while the segment allows it

  // The fraction at or below 0.05 becomes 0.05, then above 0.45 becomes 0.45 (NaN passes); the
  // minimum becomes at least 0.01 (NaN becomes 0.01).
  static CameraAnimator make(CameraAnimator fields);

  // Per-frame form: O(log n + k) for k segments covering `time`. Build the index once per track.
  CameraTransform transform(double time, const ZoomTrackIndex& index) const { return pose(time, index).transform; }
  CameraPose pose(double time, const ZoomTrackIndex& index) const;

  // Walks every segment of `track`; for a single instant. Gives exactly what the indexed form
  // gives for the same track.
  CameraTransform transform(double time, const ZoomTrack& track) const { return pose(time, track).transform; }
  CameraPose pose(double time, const ZoomTrack& track) const;
};

}  // namespace zividadaz
