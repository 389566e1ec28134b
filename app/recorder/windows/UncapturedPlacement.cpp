#include "app/recorder/windows/UncapturedPlacement.h"

#include <array>

namespace zividadaz::app {

namespace {

// Space left between the captured area and the moved window.
constexpr double kCaptureGap = 8;

bool liesWithin(const Rect2D& rect, const Rect2D& area) {
  return rect.minX() >= area.minX() && rect.maxX() <= area.maxX() && rect.minY() >= area.minY() &&
         rect.maxY() <= area.maxY();
}

// The screen under the middle of `rect`.
const X11Screen* screenUnder(const Rect2D& rect, const X11Screens& screens) {
  return screens.screenContaining(Vec2{rect.midX(), rect.midY()});
}

}  // namespace

bool overlaps(const Rect2D& a, const Rect2D& b) {
  return a.minX() < b.maxX() && b.minX() < a.maxX() && a.minY() < b.maxY() && b.minY() < a.maxY();
}

Rect2D placeOutsideCapture(const Rect2D& preferred, const std::optional<Rect2D>& captured, const X11Screens& screens,
                           const std::function<Rect2D(const X11Screen&)>& placeOn) {
  if (!captured || !overlaps(preferred, *captured)) return preferred;
  const Rect2D& c = *captured;
  const std::array<Rect2D, 4> nearby{
      Rect2D{preferred.x, c.maxY() + kCaptureGap, preferred.width, preferred.height},
      Rect2D{preferred.x, c.minY() - kCaptureGap - preferred.height, preferred.width, preferred.height},
      Rect2D{c.minX() - kCaptureGap - preferred.width, preferred.y, preferred.width, preferred.height},
      Rect2D{c.maxX() + kCaptureGap, preferred.y, preferred.width, preferred.height},
  };
  // Nearby means on the same screen: past the edge of a recorded display is another display, where
  // the window goes to its usual place instead.
  if (const X11Screen* home = screenUnder(preferred, screens)) {
    for (const Rect2D& candidate : nearby) {
      if (!overlaps(candidate, c) && liesWithin(candidate, home->availableFrame)) return candidate;
    }
  }
  for (const X11Screen& screen : screens.screens()) {
    if (overlaps(screen.frame, c)) continue;
    const Rect2D candidate = placeOn(screen);
    if (!overlaps(candidate, c)) return candidate;
  }
  return preferred;
}

Rect2D FrameExtents::around(const Rect2D& client) const {
  return Rect2D{client.x - left, client.y - bottom, client.width + left + right, client.height + top + bottom};
}

Rect2D FrameExtents::inside(const Rect2D& frame) const {
  return Rect2D{frame.x + left, frame.y + bottom, frame.width - left - right, frame.height - top - bottom};
}

Rect2D placeFrameOutsideCapture(const Rect2D& preferredClient, const FrameExtents& frame,
                                const std::optional<Rect2D>& captured, const X11Screens& screens,
                                const std::function<Rect2D(const X11Screen&)>& placeOn) {
  return frame.inside(placeOutsideCapture(frame.around(preferredClient), captured, screens,
                                          [&](const X11Screen& screen) { return frame.around(placeOn(screen)); }));
}

}  // namespace zividadaz::app
