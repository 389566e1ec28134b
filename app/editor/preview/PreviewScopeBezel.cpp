#include "app/editor/preview/PreviewScopeBezel.h"

#include <algorithm>
#include <cmath>

namespace zividadaz::app {
namespace {

bool drawableContent(const Rect2D& rect) {
  return std::isfinite(rect.x) && std::isfinite(rect.y) && std::isfinite(rect.width) && std::isfinite(rect.height) &&
         rect.width > 0 && rect.height > 0;
}

}  // namespace

std::vector<BezelTick> PreviewScopeBezel::bezelTicks(const Rect2D& content) {
  std::vector<BezelTick> result;
  if (!drawableContent(content)) return result;
  const double top = content.minY() - kTickOffset;
  const double bottom = content.maxY() + kTickOffset;
  const double left = content.minX() - kTickOffset;
  const double right = content.maxX() + kTickOffset;

  // Each position comes from its index, so a last position that lands on the bound is kept.
  const double horizontalStep = std::max(content.width / 6, kLeastHorizontalStep);
  for (int i = 0;; ++i) {
    const double x = content.minX() + kTickInset + i * horizontalStep;
    if (x > content.maxX() - kTickInset) break;
    result.push_back({{x, top}, {x, top + kTickLength}});
    result.push_back({{x, bottom}, {x, bottom - kTickLength}});
  }
  const double verticalStep = std::max(content.height / 5, kLeastVerticalStep);
  for (int i = 0;; ++i) {
    const double y = content.minY() + kTickInset + i * verticalStep;
    if (y > content.maxY() - kTickInset) break;
    result.push_back({{left, y}, {left + kTickLength, y}});
    result.push_back({{right, y}, {right - kTickLength, y}});
  }
  return result;
}

}  // namespace zividadaz::app
