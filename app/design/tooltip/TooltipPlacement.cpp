#include "app/design/tooltip/TooltipPlacement.h"

#include <algorithm>
#include <cmath>

namespace zividadaz::app {
namespace {

constexpr double kMargin = 12;
constexpr double kMinimumWidth = 240;
constexpr double kMinimumHeight = 44;
// From the pointer's hot spot to the bubble: clear of the arrow it draws.
constexpr QPointF kPointerOffset{16, 20};

bool measured(double width, double height) {
  return std::isfinite(width) && std::isfinite(height) && width > 0 && height > 0;
}

// `value` moved into [low, high]; `low` when the range is empty.
double clampedInto(double value, double low, double high) {
  return high < low ? low : std::clamp(value, low, high);
}

// The bubble's frame on `side` of the anchor, slid along that side to stay inside the host, or
// none where it does not fit between the anchor and the host's edge.
std::optional<QRectF> frameOnSide(TooltipSide side, QSizeF host, QRectF anchor, QSizeF bubble) {
  const double w = bubble.width();
  const double h = bubble.height();
  const double x = clampedInto(anchor.center().x() - w / 2, kMargin, host.width() - w - kMargin);
  const double y = clampedInto(anchor.center().y() - h / 2, kMargin, host.height() - h - kMargin);
  QRectF frame;
  switch (side) {
    case TooltipSide::above:
      frame = {x, anchor.top() - kMargin - h, w, h};
      break;
    case TooltipSide::below:
      frame = {x, anchor.bottom() + kMargin, w, h};
      break;
    case TooltipSide::left:
      frame = {anchor.left() - kMargin - w, y, w, h};
      break;
    case TooltipSide::right:
      frame = {anchor.right() + kMargin, y, w, h};
      break;
    case TooltipSide::atPointer:
      return std::nullopt;
  }
  const bool inside = frame.left() >= kMargin && frame.top() >= kMargin &&
                      frame.right() <= host.width() - kMargin && frame.bottom() <= host.height() - kMargin;
  return inside ? std::optional<QRectF>(frame) : std::nullopt;
}

bool coversAny(const QRectF& frame, const std::vector<QRectF>& controls) {
  return std::any_of(controls.begin(), controls.end(),
                     [&frame](const QRectF& control) { return frame.intersects(control); });
}

// Below and to the right of the pointer, flipped to its other side where the host ends there.
QPointF besidePointer(QPointF pointer, QSizeF host, QSizeF bubble) {
  double x = pointer.x() + kPointerOffset.x();
  double y = pointer.y() + kPointerOffset.y();
  if (x + bubble.width() > host.width() - kMargin) x = pointer.x() - kPointerOffset.x() - bubble.width();
  if (y + bubble.height() > host.height() - kMargin) y = pointer.y() - kPointerOffset.y() - bubble.height();
  return {clampedInto(x, kMargin, host.width() - bubble.width() - kMargin),
          clampedInto(y, kMargin, host.height() - bubble.height() - kMargin)};
}

// Above or below, whichever has the room (the preferred side on a tie), clamped into the host.
TooltipPlacement byRoom(QSizeF host, QRectF anchor, QSizeF bubble, TooltipSide preferred) {
  const double h = bubble.height();
  const double roomAbove = anchor.top() - kMargin;
  const double roomBelow = host.height() - anchor.bottom() - kMargin;
  const bool prefersAbove = preferred != TooltipSide::below;
  const double roomPreferred = prefersAbove ? roomAbove : roomBelow;
  const double roomOther = prefersAbove ? roomBelow : roomAbove;
  const bool other = std::min(h + kMargin, roomOther) > roomPreferred;
  const TooltipSide side = prefersAbove != other ? TooltipSide::above : TooltipSide::below;
  const double x = clampedInto(anchor.center().x() - bubble.width() / 2, kMargin, host.width() - bubble.width() - kMargin);
  const double y = clampedInto(side == TooltipSide::above ? anchor.top() - h - kMargin : anchor.bottom() + kMargin,
                               kMargin, host.height() - h - kMargin);
  return {QPointF(x, y) - anchor.topLeft(), side};
}

}  // namespace

QSizeF estimatedTooltipSize(QSizeF size) {
  const double width = std::isfinite(size.width()) ? size.width() : 0;
  const double height = std::isfinite(size.height()) ? size.height() : 0;
  return {std::max(width, kMinimumWidth), std::max(height, kMinimumHeight)};
}

TooltipPlacement placeTooltip(QSizeF host, QRectF anchor, QSizeF measuredSize, TooltipSide preferred,
                              const TooltipSurroundings& around) {
  const QSizeF bubble = estimatedTooltipSize(measuredSize);
  if (!measured(host.width(), host.height()) || !measured(anchor.width(), anchor.height()) ||
      !std::isfinite(anchor.x()) || !std::isfinite(anchor.y())) {
    return {QPointF(0, -(bubble.height() + kMargin)), TooltipSide::above};
  }
  const TooltipSide vertical = preferred == TooltipSide::below ? TooltipSide::below : TooltipSide::above;
  const TooltipSide otherVertical = vertical == TooltipSide::above ? TooltipSide::below : TooltipSide::above;
  for (const TooltipSide side : {vertical, otherVertical, TooltipSide::left, TooltipSide::right}) {
    const std::optional<QRectF> frame = frameOnSide(side, host, anchor, bubble);
    if (frame && !coversAny(*frame, around.controls)) return {frame->topLeft() - anchor.topLeft(), side};
  }
  if (around.pointer && std::isfinite(around.pointer->x()) && std::isfinite(around.pointer->y())) {
    return {besidePointer(*around.pointer, host, bubble) - anchor.topLeft(), TooltipSide::atPointer};
  }
  return byRoom(host, anchor, bubble, vertical);
}

}  // namespace zividadaz::app
