#pragma once

namespace zividadaz::app {

// One axis of a scrolling view, in the view's own coordinates (points): the view shows
// [0, viewLength) of its content, scrolled by `offset`, which may range over
// [minOffset, maxOffset].
struct ScrollAxis {
  double offset = 0;
  double viewLength = 0;
  double minOffset = 0;
  double maxOffset = 0;
};

// The offset that brings [itemStart, itemEnd) (in the view's coordinates at the current offset)
// into view with `margin` to spare on each side, moving as little as possible: unchanged when it
// is in view already; an item longer than the view shows its start. The result stays within the
// axis's range, so an item at the content's end may keep less than the margin.
double offsetRevealing(const ScrollAxis& axis, double itemStart, double itemEnd, double margin);

}  // namespace zividadaz::app
