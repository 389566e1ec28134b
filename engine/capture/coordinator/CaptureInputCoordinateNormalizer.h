#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/capture/model/CaptureGeometrySample.h"
#include "engine/capture/model/CaptureOptions.h"
#include "engine/capture/model/ScreenCaptureResult.h"
#include "engine/project/EventTimeline.h"
#include "engine/support/values/Rect2D.h"
#include "engine/support/values/Vec2.h"

namespace zividadaz {

// Brings the input events of a stopped recording onto the screen movie: wall-clock times become
// seconds from the movie's start (within its length), and mouse and cursor positions in global
// screen points become 0..1 across the recorded picture. A window recording maps through the
// window's geometry samples, anything else (and a window sample that does not hold the point)
// through the mapping context's source bounds; with neither, positions stay in screen points.
// Positions more than 8% outside the picture are dropped, and so is every event after the movie's
// end when the take ended early (`ScreenCaptureResult::endedEarly`); other events beyond either
// end are clamped onto it. Pure; one normaliser per stop.
class CaptureInputCoordinateNormalizer {
 public:
  // A window geometry sample brought into the events' space.
  struct ResolvedGeometrySample {
    // Wall-clock seconds since 1970, as captured.
    double timestamp = 0;
    // The window's frame in the events' screen space (standardised, flipped where that space
    // matches the source bounds better).
    Rect2D screenRect;
    // Where the content lies in the captured surface, in points, origin at its bottom left.
    Rect2D contentRect;
    // The captured surface in points (pixels divided by the scale).
    Size2D surfaceSizePoints;

    // Every coordinate and size of the three rectangles within `tolerance` of the other's; the
    // times are not compared.
    bool approximatelyEquals(const ResolvedGeometrySample& other, double tolerance) const;

    friend bool operator==(const ResolvedGeometrySample&, const ResolvedGeometrySample&) = default;
  };

  CaptureInputCoordinateNormalizer(CaptureOptions options, std::vector<ResolvedGeometrySample> geometrySamples);

  // The whole normalisation of a recording's events; never fails. Events are taken as absolute
  // (wall-clock) only when the capture started after 1970 and the last event lies well beyond
  // the recording's length, else as already relative to its start.
  static EventTimeline normalizedTimeline(const EventTimeline& timeline, const ScreenCaptureResult& captureResult,
                                          const CaptureOptions& options);

  // The samples with a finite time, in time order, each resolved against the mapping context;
  // a sample within half a point of the one kept before it is skipped.
  static std::vector<ResolvedGeometrySample> resolveGeometrySamples(
      std::span<const CaptureGeometrySample> samples, const std::optional<CaptureCoordinateMappingContext>& context);

  // `scaleFactor` when finite and above 0.01, else the surface's pixels per content point (width
  // first, then height), else 1.
  static double sanitizedScaleFactor(double scaleFactor, const Rect2D& contentRect, const Size2D& surfaceSizePixels);

  // `point` (screen points) as 0..1 across the captured surface through one window sample, or
  // nullopt when the sample is unusable or the point lies more than 8% outside the window.
  static std::optional<Vec2> normalizedLocation(Vec2 point, const ResolvedGeometrySample& sample);

  // The location rule: `point` at raw (wall-clock) time `rawTime` mapped as described above;
  // nullopt when it is to be dropped.
  std::optional<Vec2> mappedLocation(Vec2 point, double rawTime) const;

 private:
  CaptureOptions options_;
  std::vector<ResolvedGeometrySample> geometrySamples_;
};

}  // namespace zividadaz
