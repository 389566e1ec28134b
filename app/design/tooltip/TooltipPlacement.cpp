#include "app/design/tooltip/TooltipPlacement.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace zividadaz::app {
namespace {

constexpr double kMargin = 12;
constexpr double kMinimumWidth = 240;
constexpr double kMinimumHeight = 44;
// Between a bubble slid along its control's side and the other controls it keeps clear of.
constexpr double kControlGap = 6;
// How much of its control's side a slid bubble still lies along, so it reads as that control's.
constexpr double kLeastOverlap = 16;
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

// The bubble on `side` moved along that side, clear of the controls its centred place covers: it
// starts just past one of them, the nearest place to the centred one first. It stays beside the
// anchor (sharing at least kLeastOverlap of its length) and inside the host; none where no such
// place is clear.
std::optional<QRectF> slidAlongSide(TooltipSide side, QSizeF host, QRectF anchor, QSizeF bubble,
                                    const std::vector<QRectF>& controls) {
  const std::optional<QRectF> centred = frameOnSide(side, host, anchor, bubble);
  if (!centred) return std::nullopt;
  const bool alongX = side == TooltipSide::above || side == TooltipSide::below;
  const double length = alongX ? bubble.width() : bubble.height();
  const double anchorStart = alongX ? anchor.left() : anchor.top();
  const double anchorEnd = alongX ? anchor.right() : anchor.bottom();
  const double overlap = std::min({kLeastOverlap, anchorEnd - anchorStart, length});
  const double lowest = std::max(kMargin, anchorStart + overlap - length);
  const double highest = std::min((alongX ? host.width() : host.height()) - kMargin - length, anchorEnd - overlap);
  const double start = alongX ? centred->left() : centred->top();
  std::vector<double> starts;
  for (const QRectF& control : controls) {
    starts.push_back((alongX ? control.right() : control.bottom()) + kControlGap);
    starts.push_back((alongX ? control.left() : control.top()) - kControlGap - length);
  }
  std::stable_sort(starts.begin(), starts.end(),
            [start](double a, double b) { return std::abs(a - start) < std::abs(b - start); });
  for (const double at : starts) {
    if (at < lowest || at > highest) continue;
    const QRectF frame = alongX ? centred->translated(at - start, 0) : centred->translated(0, at - start);
    if (!coversAny(frame, controls)) return frame;
  }
  return std::nullopt;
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
  const TooltipSide sides[] = {vertical, otherVertical, TooltipSide::left, TooltipSide::right};
  for (const TooltipSide side : sides) {
    const std::optional<QRectF> frame = frameOnSide(side, host, anchor, bubble);
    if (frame && !coversAny(*frame, around.controls)) return {frame->topLeft() - anchor.topLeft(), side};
  }
  // A bubble slid along its control still shows beside it; one at the pointer may lie far off and
  // over anything.
  for (const TooltipSide side : sides) {
    if (const std::optional<QRectF> frame = slidAlongSide(side, host, anchor, bubble, around.controls)) {
      return {frame->topLeft() - anchor.topLeft(), side};
    }
  }
  if (around.pointer && std::isfinite(around.pointer->x()) && std::isfinite(around.pointer->y())) {
    return {besidePointer(*around.pointer, host, bubble) - anchor.topLeft(), TooltipSide::atPointer};
  }
  return byRoom(host, anchor, bubble, vertical);
}

}  // namespace zividadaz::app
