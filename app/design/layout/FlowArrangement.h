#pragma once

#include <optional>
#include <span>
#include <vector>

namespace zividadaz::app {

// Sizes and frames of the wrapping flow, in points, origin at the top left.
struct FlowSize {
  double width = 0;
  double height = 0;

  friend bool operator==(const FlowSize&, const FlowSize&) = default;
};

struct FlowFrame {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;

  friend bool operator==(const FlowFrame&, const FlowFrame&) = default;
};

struct FlowArrangement {
  FlowSize size;
  std::vector<FlowFrame> frames;  // one per item, in item order
};

// Places items left to right at their own sizes, starting a new row whenever the next item would
// run past `maxWidth`, like words in a paragraph. The first item of a row never wraps (an item
// wider than the limit sits alone at x = 0) and an item ending exactly at the limit stays. Rows
// align at their tops. Without a limit everything is one row. The result's width is the right
// edge of the widest row, not the limit.
FlowArrangement arrangeFlow(std::span<const FlowSize> sizes, std::optional<double> maxWidth, double itemSpacing,
                            double rowSpacing);

// The same into `frames` (resized to one per item), reusing its storage; returns the size.
FlowSize arrangeFlowInto(std::span<const FlowSize> sizes, std::optional<double> maxWidth, double itemSpacing,
                         double rowSpacing, std::vector<FlowFrame>& frames);

}  // namespace zividadaz::app
