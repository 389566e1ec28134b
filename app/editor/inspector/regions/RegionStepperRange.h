#pragma once

namespace zividadaz::app {

// The closed range of a region card's time stepper, computed from the region's own value so that
// it is never empty and the region never gets shorter than a minimum length through the steppers.
// Neighbouring regions are not looked at: regions may overlap.
struct RegionStepperRange {
  double lower = 0;
  double upper = 0;

  // A start under an end at `end`: 0 … max(0, end − minimumLength).
  static RegionStepperRange start(double end, double minimumLength);
  // An end after a start at `start`: max(lowestEnd, start + minimumLength) … the take's
  // `duration`, or the lower bound alone when the take ends before it.
  static RegionStepperRange end(double start, double duration, double minimumLength, double lowestEnd);

  // The timed cards (speed, annotations, extra audio): at least 0.05 s long, an end not before
  // 0.05 s.
  static constexpr double kCardMinimumLength = 0.05;
  static RegionStepperRange cardStart(double end) { return start(end, kCardMinimumLength); }
  static RegionStepperRange cardEnd(double start, double duration) {
    return end(start, duration, kCardMinimumLength, kCardMinimumLength);
  }

  // `value` inside the range (a NaN gives the lower bound).
  double clamp(double value) const;

  friend bool operator==(const RegionStepperRange&, const RegionStepperRange&) = default;
};

}  // namespace zividadaz::app
