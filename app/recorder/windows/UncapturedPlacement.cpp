#include "app/recorder/windows/UncapturedPlacement.h"

#include <array>
#include <vector>

namespace zividadaz::app {

namespace {

// Space left between the captured area, or another of our windows, and the moved window.
constexpr double kCaptureGap = 8;

bool liesWithin(const Rect2D& rect, const Rect2D& area) {
  return rect.minX() >= area.minX() && rect.maxX() <= area.maxX() && rect.minY() >= area.minY() &&
         rect.maxY() <= area.maxY();
}

// The screen under the middle of `rect`.
const X11Screen* screenUnder(const Rect2D& rect, const X11Screens& screens) {
  return screens.screenContaining(Vec2{rect.midX(), rect.midY()});
}

bool clearOf(const Rect2D& rect, std::span<const Rect2D> obstacles) {
  for (const Rect2D& obstacle : obstacles) {
    if (overlaps(rect, obstacle)) return false;
  }
  return true;
}

// `rect` moved straight up, down, left or right just past each obstacle it overlaps, in that
// order, where the move stays within `area`.
std::vector<Rect2D> movesPast(const Rect2D& rect, std::span<const Rect2D> obstacles, const Rect2D& area) {
  std::vector<Rect2D> moves;
  for (const Rect2D& o : obstacles) {
    if (!overlaps(rect, o)) continue;
    const std::array<Rect2D, 4> nearby{
        Rect2D{rect.x, o.maxY() + kCaptureGap, rect.width, rect.height},
        Rect2D{rect.x, o.minY() - kCaptureGap - rect.height, rect.width, rect.height},
        Rect2D{o.minX() - kCaptureGap - rect.width, rect.y, rect.width, rect.height},
        Rect2D{o.maxX() + kCaptureGap, rect.y, rect.width, rect.height},
    };
    for (const Rect2D& move : nearby) {
      if (liesWithin(move, area)) moves.push_back(move);
    }
  }
  return moves;
}

// `start` when it is clear of every obstacle; else the first clear place one move away, then two
// moves away (past the recording, then past our other window in the way), within `area`.
std::optional<Rect2D> clearPlaceNear(const Rect2D& start, std::span<const Rect2D> obstacles, const Rect2D& area) {
  if (clearOf(start, obstacles)) return start;
  const std::vector<Rect2D> once = movesPast(start, obstacles, area);
  for (const Rect2D& place : once) {
    if (clearOf(place, obstacles)) return place;
  }
  for (const Rect2D& first : once) {
    for (const Rect2D& place : movesPast(first, obstacles, area)) {
      if (clearOf(place, obstacles)) return place;
    }
  }
  return std::nullopt;
}

// The first place near `preferred` on its own screen, else on a screen `captured` does not touch,
// that is clear of every obstacle.
std::optional<Rect2D> clearPlace(const Rect2D& preferred, std::span<const Rect2D> obstacles,
                                 const std::optional<Rect2D>& captured, const X11Screens& screens,
                                 const std::function<Rect2D(const X11Screen&)>& placeOn) {
  if (clearOf(preferred, obstacles)) return preferred;
  // Nearby means on the same screen: past the edge of a recorded display is another display, where
  // the window goes to its usual place instead.
  if (const X11Screen* home = screenUnder(preferred, screens)) {
    if (std::optional<Rect2D> place = clearPlaceNear(preferred, obstacles, home->availableFrame)) return place;
  }
  for (const X11Screen& screen : screens.screens()) {
    if (captured && overlaps(screen.frame, *captured)) continue;
    if (std::optional<Rect2D> place = clearPlaceNear(placeOn(screen), obstacles, screen.availableFrame)) {
      return place;
    }
  }
  return std::nullopt;
}

}  // namespace

bool overlaps(const Rect2D& a, const Rect2D& b) {
  return a.minX() < b.maxX() && b.minX() < a.maxX() && a.minY() < b.maxY() && b.minY() < a.maxY();
}

Rect2D placeOutsideCapture(const Rect2D& preferred, const std::optional<Rect2D>& captured, const X11Screens& screens,
                           const std::function<Rect2D(const X11Screen&)>& placeOn, std::span<const Rect2D> ours) {
  std::vector<Rect2D> obstacles(ours.begin(), ours.end());
  if (captured) obstacles.insert(obstacles.begin(), *captured);
  if (std::optional<Rect2D> place = clearPlace(preferred, obstacles, captured, screens, placeOn)) return *place;
  if (std::optional<Rect2D> place = clearPlace(preferred, ours, std::nullopt, screens, placeOn)) return *place;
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
                                const std::function<Rect2D(const X11Screen&)>& placeOn,
                                std::span<const Rect2D> ours) {
  return frame.inside(placeOutsideCapture(frame.around(preferredClient), captured, screens,
                                          [&](const X11Screen& screen) { return frame.around(placeOn(screen)); },
                                          ours));
}

}  // namespace zividadaz::app
