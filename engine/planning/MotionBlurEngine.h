#pragma once

#include <vector>

#include "engine/planning/MotionBlurPlan.h"
#include "engine/timeline/styles/MotionBlurStyle.h"

namespace zividadaz {

// Plans motion blur as a shutter open around each frame time: the style's intensity is the share
// of one frame interval the samples spread over, evenly and symmetric about the frame. Stateless;
// callable from any thread.
struct MotionBlurEngine {
  // The shutter is intensity / frameRate seconds, with rates above 240 taken as 240 and rates
  // below 1, NaN or infinite as 60.
  MotionBlurPlan plan(const MotionBlurStyle& style, MotionBlurQualityMode mode, double frameRate) const;

  // Source times to render for the frame at `centerTime` of a clip lasting `duration` seconds:
  // one per offset, in offset order, kept within [0, duration] (only above 0 when the duration
  // is 0). A negative centre or duration counts as 0; a plan without offsets samples the centre.
  std::vector<double> sampleTimes(double centerTime, double duration, const MotionBlurPlan& plan) const;

  // The same into `times`, whose capacity is reused: the per-frame form.
  void sampleTimes(double centerTime, double duration, const MotionBlurPlan& plan, std::vector<double>& times) const;

  // An intensity proposed as a default, clamped into [0, 0.3].
  double clampedDefaultIntensity(double value) const;
};

}  // namespace zividadaz
