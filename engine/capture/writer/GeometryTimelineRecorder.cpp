#include "engine/capture/writer/GeometryTimelineRecorder.h"

#include <cmath>

#include "engine/support/values/WallClock.h"

namespace zividadaz {
namespace {

bool within(double a, double b, double tolerance) { return std::fabs(a - b) <= tolerance; }

bool rectWithin(const Rect2D& a, const Rect2D& b, double tolerance) {
  return within(a.minX(), b.minX(), tolerance) && within(a.minY(), b.minY(), tolerance) &&
         within(a.width, b.width, tolerance) && within(a.height, b.height, tolerance);
}

}  // namespace

std::optional<CaptureGeometrySample> GeometryTimelineRecorder::makeSample(const CaptureFrameInfo& info) const {
  if (info.status && *info.status != CaptureFrameStatus::complete && *info.status != CaptureFrameStatus::started) {
    return std::nullopt;
  }
  if (!info.screenRect) return std::nullopt;
  const double scale = info.scaleFactor.value_or(1.0);
  // Pixels per point only above 1 shrink the picture into points; a NaN scale counts as 1.
  const double divisor = scale > 1 ? scale : 1.0;
  const Rect2D content = info.contentRect.value_or(
      Rect2D{0, 0, surfaceSizePixels_.width / divisor, surfaceSizePixels_.height / divisor});
  return CaptureGeometrySample::make({currentWallClockSeconds(), *info.screenRect, content, scale, surfaceSizePixels_});
}

void GeometryTimelineRecorder::append(const CaptureFrameInfo& info) {
  std::optional<CaptureGeometrySample> sample = makeSample(info);
  if (!sample) return;
  const std::lock_guard lock(mutex_);
  if (!samples_.empty() && approximatelyEquals(samples_.back(), *sample, kTolerancePoints)) return;
  samples_.push_back(*sample);
}

std::vector<CaptureGeometrySample> GeometryTimelineRecorder::snapshot() const {
  const std::lock_guard lock(mutex_);
  return samples_;
}

bool GeometryTimelineRecorder::approximatelyEquals(const CaptureGeometrySample& a, const CaptureGeometrySample& b,
                                                   double tolerance) {
  return rectWithin(a.screenRect, b.screenRect, tolerance) && rectWithin(a.contentRect, b.contentRect, tolerance) &&
         within(a.scaleFactor, b.scaleFactor, kScaleTolerance);
}

}  // namespace zividadaz
