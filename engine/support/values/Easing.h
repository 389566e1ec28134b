#pragma once

namespace zividadaz::Easing {

// The easing curves behind the zoom transition styles: progress p (normally 0 to 1) to an eased
// value. Nothing here clamps p; callers do.

// 16 p^5 below 0.5, 1 - (2 - 2p)^5 / 2 from 0.5 on (both give 0.5 there).
constexpr double quintInOut(double p) noexcept {
  if (p < 0.5) return 16 * p * p * p * p * p;
  const double q = 2 - 2 * p;
  return 1 - q * q * q * q * q / 2;
}

// 4 p^3 below 0.5, 1 - (2 - 2p)^3 / 2 from 0.5 on.
constexpr double cubicInOut(double p) noexcept {
  if (p < 0.5) return 4 * p * p * p;
  const double q = 2 - 2 * p;
  return 1 - q * q * q / 2;
}

// 1 - (1 - p)^3 for every p.
constexpr double cubicOut(double p) noexcept {
  const double q = 1 - p;
  return 1 - q * q * q;
}

}  // namespace zividadaz::Easing
