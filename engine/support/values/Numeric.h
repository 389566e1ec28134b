#pragma once

#include <cmath>

namespace zividadaz {

// The engine's clamp, in two steps: a value at or below `lower` becomes `lower`, then a value
// above `upper` becomes `upper`. A NaN passes through unchanged (neither comparison holds);
// callers that must not keep one check `std::isfinite` themselves.
constexpr double clampValue(double value, double lower, double upper) noexcept {
  if (value <= lower) value = lower;
  if (value > upper) value = upper;
  return value;
}

// Only the lower step of `clampValue`.
constexpr double clampLower(double value, double lower) noexcept { return value <= lower ? lower : value; }

// Only the upper step of `clampValue`.
// `value`, or `floor` when it is below it or not a number.
constexpr double atLeast(double value, double floor) noexcept { return value > floor ? value : floor; }

constexpr double clampUpper(double value, double upper) noexcept { return value > upper ? upper : value; }

// Rounds to the nearest integer, halves to the even neighbour (used for frame snapping).
inline double roundHalfToEven(double value) noexcept {
  const double rounded = std::round(value);
  if (std::fabs(value - std::trunc(value)) == 0.5) {
    return 2.0 * std::round(value / 2.0);
  }
  return rounded;
}

// Rounds to the nearest integer, halves away from zero (the rule everywhere else).
inline double roundHalfAwayFromZero(double value) noexcept { return std::round(value); }

// `value` when finite, otherwise `fallback`.
inline double finiteOr(double value, double fallback) noexcept { return std::isfinite(value) ? value : fallback; }

}  // namespace zividadaz
