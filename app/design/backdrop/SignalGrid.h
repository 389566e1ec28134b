#pragma once

#include <vector>

namespace zividadaz::app {

// The measuring grid's settings after clamping: spacing at least 12 points, a heavy line at least
// every line, a line opacity of at least 0. A value that is not a finite number takes the floor.
struct SignalGridSettings {
  double spacing = 12;
  int majorEvery = 1;
  double lineOpacity = 0;

  static SignalGridSettings make(double spacing, int majorEvery, double lineOpacity);

  friend bool operator==(const SignalGridSettings&, const SignalGridSettings&) = default;
};

struct GridLine {
  double position = 0;  // x of a vertical line, y of a horizontal one, in points
  bool major = false;

  friend bool operator==(const GridLine&, const GridLine&) = default;
};

struct GridLines {
  std::vector<GridLine> vertical;
  std::vector<GridLine> horizontal;

  friend bool operator==(const GridLines&, const GridLines&) = default;
};

// The lines of a w x h grid: indices 0 to ceil(w / spacing) inclusive across, and likewise down,
// so the last line may lie at or beyond the far edge; every `majorEvery`-th line, counted from 0
// in each direction, is major. The arguments are clamped as by `SignalGridSettings::make`; a size
// that is not finite or not positive draws no line in its direction, and no direction draws more
// than `kMaxGridLines` lines.
GridLines gridLines(double width, double height, double spacing, int majorEvery);

inline constexpr int kMaxGridLines = 1 << 16;

}  // namespace zividadaz::app
