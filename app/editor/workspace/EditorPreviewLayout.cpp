#include "app/editor/workspace/EditorPreviewLayout.h"

#include <algorithm>
#include <cmath>

namespace zividadaz::app {
namespace {

constexpr double kPreviewMinimumWidth = 740;
constexpr double kColumnSpacing = 12;
constexpr double kDefaultWidth = 332;
constexpr double kWidestWidth = 560;
constexpr double kNarrowestWidth = 300;

}  // namespace

double EditorPreviewLayout::resolvedInspectorWidth(std::optional<double> preferredWidth, double contentWidth) {
  double upper = std::isfinite(contentWidth) ? contentWidth - kPreviewMinimumWidth - kColumnSpacing : 0;
  upper = std::max(std::min(upper, kWidestWidth), kDefaultWidth);
  const double lower = std::min(upper, kNarrowestWidth);
  double width = preferredWidth && std::isfinite(*preferredWidth) ? *preferredWidth : kDefaultWidth;
  if (width <= lower) width = lower;
  return upper < width ? upper : width;
}

}  // namespace zividadaz::app
