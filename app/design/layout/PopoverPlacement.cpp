#include "app/design/layout/PopoverPlacement.h"

#include <algorithm>

namespace zividadaz::app {

namespace {

// `start` moved into [kEdge, room - kEdge - length]; the leading edge wins when both cannot hold.
double pulledInside(double start, double length, double room) {
  const double last = room - PopoverPlacement::kEdge - length;
  return std::max(PopoverPlacement::kEdge, std::min(start, last));
}

}  // namespace

QPointF PopoverPlacement::place(QSizeF window, QRectF control, QSizeF popover, bool alignTrailing) {
  const double below = control.bottom() + kGap;
  const double above = control.top() - kGap - popover.height();
  double top = below;
  if (below + popover.height() > window.height() - kEdge) {
    const bool fitsAbove = above >= kEdge;
    const double roomBelow = window.height() - kEdge - below;
    const double roomAbove = control.top() - kGap - kEdge;
    if (fitsAbove || roomAbove > roomBelow) top = above;
  }
  const double leading = alignTrailing ? control.right() - popover.width() : control.left();
  return {pulledInside(leading, popover.width(), window.width()), pulledInside(top, popover.height(), window.height())};
}

}  // namespace zividadaz::app
