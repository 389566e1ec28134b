#pragma once

namespace zividadaz::app {

// Columns of a grid that fits as many columns of `minimum` to `maximum` points as `available`
// allows, `spacing` apart, and shares the rest of the width among them. There is always at least
// one column; in less room than `minimum` it keeps its minimum width and overflows.
struct AdaptiveGridColumns {
  int count = 1;
  double width = 0;

  static AdaptiveGridColumns fit(double available, double minimum, double maximum, double spacing);
  // The same grid, except that in less room than one column's minimum the one column takes just
  // the room there is (none when `available` is not a finite positive width) instead of overflowing.
  static AdaptiveGridColumns fitWithin(double available, double minimum, double maximum, double spacing);

  friend bool operator==(const AdaptiveGridColumns&, const AdaptiveGridColumns&) = default;
};

}  // namespace zividadaz::app
