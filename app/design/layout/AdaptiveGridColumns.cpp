#include "app/design/layout/AdaptiveGridColumns.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zividadaz::app {

AdaptiveGridColumns AdaptiveGridColumns::fit(double available, double minimum, double maximum, double spacing) {
  const double room = std::isfinite(available) && available > 0 ? available : 0;
  const double pitch = minimum + spacing;
  int count = 1;
  if (pitch > 0) {
    // A bound keeps an enormous width from overflowing the count.
    const double fitting = std::floor((room + spacing) / pitch);
    count = static_cast<int>(std::clamp(fitting, 1.0, static_cast<double>(std::numeric_limits<short>::max())));
  }
  const double shared = (room - spacing * (count - 1)) / count;
  return {count, std::clamp(shared, minimum, std::max(minimum, maximum))};
}

AdaptiveGridColumns AdaptiveGridColumns::fitWithin(double available, double minimum, double maximum,
                                                   double spacing) {
  AdaptiveGridColumns columns = fit(available, minimum, maximum, spacing);
  const double room = std::isfinite(available) && available > 0 ? available : 0;
  if (columns.count == 1) columns.width = std::min(columns.width, room);
  return columns;
}

}  // namespace zividadaz::app
