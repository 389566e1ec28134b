#include "engine/timeline/model/ReframingEngine.h"

#include <utility>
#include <vector>

#include "engine/support/values/Numeric.h"

namespace zividadaz {
namespace {

// The same zoom-out for every narrower preset, whatever the difference in shape.
constexpr double kNarrowerOutputScaleFactor = 0.78;

// A focus counts as normalised within this band, a little wider than 0..1; outside it (or NaN)
// it is in pixels and stays as it is.
constexpr double kNormalisedBandLow = -0.02;
constexpr double kNormalisedBandHigh = 1.02;

// Where a normalised focus is held, away from the frame's edges.
constexpr double kFocusInsetLow = 0.05;
constexpr double kFocusInsetHigh = 0.95;

bool inNormalisedBand(double value) { return value >= kNormalisedBandLow && value <= kNormalisedBandHigh; }

}  // namespace

ZoomSegment ReframingEngine::reframed(const ZoomSegment& segment, Size2D sourceSize, AspectPreset preset) const {
  const double sourceAspect = sourceSize.aspectRatio();
  if (!(sourceAspect > 0)) return segment;
  ZoomSegment result = segment;
  if (sourceAspect > aspectRatio(preset)) {
    result.scale = clampLower(segment.scale * kNarrowerOutputScaleFactor, 1);
  }
  if (inNormalisedBand(segment.focus.x) && inNormalisedBand(segment.focus.y)) {
    result.focus = {clampValue(segment.focus.x, kFocusInsetLow, kFocusInsetHigh),
                    clampValue(segment.focus.y, kFocusInsetLow, kFocusInsetHigh)};
  }
  return result;
}

ZoomTrack ReframingEngine::reframedTrack(const ZoomTrack& track, Size2D sourceSize, AspectPreset preset) const {
  std::vector<ZoomSegment> segments;
  segments.reserve(track.segments.size());
  for (const ZoomSegment& segment : track.segments) segments.push_back(reframed(segment, sourceSize, preset));
  return ZoomTrack::make(std::move(segments));
}

}  // namespace zividadaz
