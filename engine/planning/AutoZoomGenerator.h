#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "engine/project/EventTimeline.h"
#include "engine/support/values/Hasher.h"
#include "engine/timeline/tracks/ZoomSegment.h"

namespace zividadaz {

// The parameters of one auto-zoom run. `make` clamps; aggregate construction and field writes
// store values unchanged. Default-built it holds the application's settings, which every
// automatic zoom it makes uses (at a take's stop, at its salvage and on the editor's "Generate").
struct AutoZoomConfig {
  double clusterWindowSeconds = 1.0;  // largest gap between consecutive clicks of one cluster
  double preRollSeconds = 0.25;       // the segment starts this long before the first click
  double postRollSeconds = 1.0;       // and ends this long after the last
  double targetScale = 1.9;           // scale of every generated segment

  // The window becomes at least 0.05, the rolls at least 0 and the scale at least 1; a NaN
  // becomes the lower bound.
  static AutoZoomConfig make(AutoZoomConfig fields);

  friend bool operator==(const AutoZoomConfig&, const AutoZoomConfig&) = default;
};

// Turns bursts of clicks into zoom segments: every run of clicks each at most the window after the
// previous one becomes one segment on their mean position, from the pre-roll before the first
// click (not before 0) to the post-roll after the last, but not past `movieSeconds` (the length of
// the recording's movie; infinite or NaN bounds nothing); a cluster that starts at or after that
// end gives none. Segments come in cluster order and are neither sorted nor de-overlapped; each
// gets a new random id, so two runs differ in their ids only. Stateless; callable from any thread.
struct AutoZoomGenerator {
  std::vector<ZoomSegment> generate(const EventTimeline& events, const AutoZoomConfig& config,
                                    double movieSeconds) const;
};

}  // namespace zividadaz

template <>
struct std::hash<zividadaz::AutoZoomConfig> {
  std::size_t operator()(const zividadaz::AutoZoomConfig& config) const noexcept {
    return zividadaz::Hasher()
        .add(config.clusterWindowSeconds)
        .add(config.preRollSeconds)
        .add(config.postRollSeconds)
        .add(config.targetScale)
        .value();
  }
};
