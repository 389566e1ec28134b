#pragma once

#include <mutex>
#include <optional>
#include <vector>

#include "engine/capture/model/CaptureGeometrySample.h"
#include "engine/capture/model/ScreenSample.h"
#include "engine/support/values/Vec2.h"

namespace zividadaz {

// Follows where a recorded window's content lies while the recording runs: from the grabber's
// per-frame information it keeps a geometry sample whenever the geometry has changed from the
// last kept one (more than half a point in any rectangle side or corner, or more than 0.01 in
// scale), so a still window costs one sample.
//
// `append` runs on the sample thread for every frame; `snapshot` on the stream capture's thread
// at stop. The lock guards the list only and is held for one comparison and one append.
class GeometryTimelineRecorder {
 public:
  static constexpr double kTolerancePoints = 0.5;
  static constexpr double kScaleTolerance = 0.01;

  // `surfaceSizePixels`: the size of the recording's picture.
  explicit GeometryTimelineRecorder(Size2D surfaceSizePixels) : surfaceSizePixels_(surfaceSizePixels) {}

  void append(const CaptureFrameInfo& info);
  // The sample for one frame, stamped with the wall clock now; none when the frame's status says
  // it shows nothing new (idle, blank, suspended, stopped) or it has no screen rectangle. No status
  // at all counts as usable. Without a content rectangle the content fills the picture, in points.
  std::optional<CaptureGeometrySample> makeSample(const CaptureFrameInfo& info) const;
  // The samples kept so far, oldest first.
  std::vector<CaptureGeometrySample> snapshot() const;

  // Every rectangle side and corner within `tolerance` and the scales within 0.01; a NaN
  // difference is never within. Times and surface sizes are not compared.
  static bool approximatelyEquals(const CaptureGeometrySample& a, const CaptureGeometrySample& b, double tolerance);

 private:
  const Size2D surfaceSizePixels_;
  mutable std::mutex mutex_;
  std::vector<CaptureGeometrySample> samples_;
};

}  // namespace zividadaz
