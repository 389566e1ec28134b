#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <optional>
#include <vector>

namespace zividadaz::app {

enum class TooltipSide { above, below, left, right, atPointer };

// Where a tooltip bubble goes: its top-leading corner relative to the control's, and the side of
// the control it is on (the appearing scale grows away from the control).
struct TooltipPlacement {
  QPointF offset;
  TooltipSide side = TooltipSide::above;

  friend bool operator==(const TooltipPlacement&, const TooltipPlacement&) = default;
};

// What a bubble is placed around, all in the host's coordinates.
struct TooltipSurroundings {
  // The frames of the other controls in sight, which the bubble must not cover.
  std::vector<QRectF> controls;
  // Where the pointer rests, when it is known.
  std::optional<QPointF> pointer;
};

// The size a bubble is placed for: at least 240 x 44, so a first reveal before any measurement is
// placed for 240 x 44 and placed again once the bubble has its size.
QSizeF estimatedTooltipSize(QSizeF measured);

// Places a bubble of `measured` size for a control whose frame in the host is `anchor` (the control
// with the heading it keeps clear), in a host of `host` size, keeping 12 points from the host's
// edges and from the control. It tries the `preferred` side, the other one, then left and right;
// it goes on the first where it fits inside the host without covering another control. Controls
// whose neighbours above are pressed next (a toolbar under the feedback card's buttons) prefer
// below. Where each side's centred place covers a control, it slides along the sides in the same
// order to the nearest place clear of every control that still lies beside the control (a note
// between rows of chips goes left of them, just below the chips above). Where none is clear it
// sits beside the pointer (below and to its right, or where it
// fits), and without a pointer on the preferred side unless the other has more room. With no host
// (an empty size) or a control not yet measured, it sits above with leading edges aligned.
TooltipPlacement placeTooltip(QSizeF host, QRectF anchor, QSizeF measured,
                              TooltipSide preferred = TooltipSide::above, const TooltipSurroundings& around = {});

}  // namespace zividadaz::app
