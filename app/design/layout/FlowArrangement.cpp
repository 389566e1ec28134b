#include "app/design/layout/FlowArrangement.h"

#include <algorithm>
#include <limits>

namespace zividadaz::app {

FlowSize arrangeFlowInto(std::span<const FlowSize> sizes, std::optional<double> maxWidth, double itemSpacing,
                         double rowSpacing, std::vector<FlowFrame>& frames) {
  frames.resize(sizes.size());
  // Without a limit the row is as wide as everything in it; an infinite limit says so without a
  // second sum whose rounding could differ from the running one below and wrap the last item.
  const double limit = maxWidth.value_or(std::numeric_limits<double>::infinity());
  double x = 0;
  double y = 0;
  double rowHeight = 0;
  double widest = 0;
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    const FlowSize size = sizes[i];
    if (x > 0 && x + size.width > limit) {
      y += rowHeight + rowSpacing;
      x = 0;
      rowHeight = 0;
    }
    frames[i] = {x, y, size.width, size.height};
    rowHeight = std::max(rowHeight, size.height);
    widest = std::max(widest, x + size.width);
    x += size.width + itemSpacing;
  }
  return sizes.empty() ? FlowSize{} : FlowSize{widest, y + rowHeight};
}

FlowArrangement arrangeFlow(std::span<const FlowSize> sizes, std::optional<double> maxWidth, double itemSpacing,
                            double rowSpacing) {
  FlowArrangement arrangement;
  arrangement.size = arrangeFlowInto(sizes, maxWidth, itemSpacing, rowSpacing, arrangement.frames);
  return arrangement;
}

}  // namespace zividadaz::app
