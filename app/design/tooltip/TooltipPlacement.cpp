#include "app/design/tooltip/TooltipPlacement.h"

#include <algorithm>
#include <cmath>

namespace zividadaz::app {
namespace {

constexpr double kMargin = 12;
constexpr double kMinimumWidth = 240;
constexpr double kMinimumHeight = 44;

bool measured(double width, double height) {
  return std::isfinite(width) && std::isfinite(height) && width > 0 && height > 0;
}

}  // namespace

QSizeF estimatedTooltipSize(QSizeF size) {
  const double width = std::isfinite(size.width()) ? size.width() : 0;
  const double height = std::isfinite(size.height()) ? size.height() : 0;
  return {std::max(width, kMinimumWidth), std::max(height, kMinimumHeight)};
}

TooltipPlacement placeTooltip(QSizeF host, QRectF anchor, QSizeF measuredSize, TooltipSide preferred) {
  const QSizeF bubble = estimatedTooltipSize(measuredSize);
  const double w = bubble.width();
  const double h = bubble.height();
  if (!measured(host.width(), host.height()) || !measured(anchor.width(), anchor.height()) ||
      !std::isfinite(anchor.x()) || !std::isfinite(anchor.y())) {
    return {QPointF(0, -(h + kMargin)), TooltipSide::above};
  }

  const double xLimit = std::max(host.width() - w - kMargin, kMargin);
  double x = anchor.center().x() - w / 2;
  if (x <= kMargin) x = kMargin;
  if (x > xLimit) x = xLimit;

  const double roomAbove = anchor.top() - kMargin;
  const double roomBelow = host.height() - anchor.bottom() - kMargin;
  const bool prefersAbove = preferred == TooltipSide::above;
  const double roomPreferred = prefersAbove ? roomAbove : roomBelow;
  const double roomOther = prefersAbove ? roomBelow : roomAbove;
  const bool other = std::min(h + kMargin, roomOther) > roomPreferred;
  const TooltipSide side = prefersAbove != other ? TooltipSide::above : TooltipSide::below;

  double y = side == TooltipSide::above ? anchor.top() - h - kMargin : anchor.bottom() + kMargin;
  const double yLimit = host.height() - h - kMargin;
  if (yLimit >= kMargin) {
    if (y <= kMargin) y = kMargin;
    if (y > yLimit) y = yLimit;
  } else {
    y = kMargin;
  }
  return {QPointF(x - anchor.left(), y - anchor.top()), side};
}

}  // namespace zividadaz::app
