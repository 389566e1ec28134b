#include "app/design/layout/ScrollReveal.h"

#include <algorithm>
#include <cmath>

namespace zividadaz::app {

double offsetRevealing(const ScrollAxis& axis, double itemStart, double itemEnd, double margin) {
  if (!std::isfinite(itemStart) || !std::isfinite(itemEnd) || !std::isfinite(axis.offset) ||
      !(axis.viewLength > 0)) {
    return axis.offset;
  }
  const double start = itemStart - margin;
  const double end = itemEnd + margin;
  double offset = axis.offset;
  if (start < 0 || end - start > axis.viewLength) {
    offset += start;
  } else if (end > axis.viewLength) {
    offset += end - axis.viewLength;
  } else {
    return axis.offset;
  }
  const double highest = std::max(axis.minOffset, axis.maxOffset);
  return std::clamp(offset, axis.minOffset, highest);
}

}  // namespace zividadaz::app
