#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>

namespace zividadaz::app {

enum class TooltipSide { above, below };

// Where a tooltip bubble goes: its top-leading corner relative to the control's, and the side of
// the control it is on (the appearing scale grows away from the control).
struct TooltipPlacement {
  QPointF offset;
  TooltipSide side = TooltipSide::above;

  friend bool operator==(const TooltipPlacement&, const TooltipPlacement&) = default;
};

// The size a bubble is placed for: at least 240 x 44, so a first reveal before any measurement is
// placed for 240 x 44 and placed again once the bubble has its size.
QSizeF estimatedTooltipSize(QSizeF measured);

// Places a bubble of `measured` size for a control whose frame in the host is `anchor`, in a host
// of `host` size, keeping 12 points from the host's edges and from the control. It goes on the
// `preferred` side unless the room there is less than its height plus 12 and there is more room
// on the other (a tie keeps the preferred side). Controls whose neighbours above are pressed next
// (a toolbar under the feedback card's buttons) prefer below. With no host (an empty size) or a
// control not yet measured, it sits above with leading edges aligned.
TooltipPlacement placeTooltip(QSizeF host, QRectF anchor, QSizeF measured,
                              TooltipSide preferred = TooltipSide::above);

}  // namespace zividadaz::app
