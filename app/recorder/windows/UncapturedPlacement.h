#pragma once

#include <functional>
#include <optional>
#include <span>

#include "app/recorder/x11/X11Screens.h"

namespace zividadaz::app {

// X11 grabs everything on a display, the recorder's own floating windows included. So a floating
// window goes where the recording does not see it when there is room, and never over `ours` (the
// frames of the recorder's other floating windows: the strip's Stop button stays in reach).
// `preferred` itself when it overlaps none of them; else moved straight up, down, left or right
// just past one it overlaps, and once more past another where that one is in the way, staying on
// the usable area of its own screen; else on another screen that `captured` does not touch, where
// `placeOn` puts it (and moved so on that screen). Where no place is clear of the recording, the
// first place clear of `ours` alone is taken, recorded: covering the other window is worse. When
// nothing fits it stays at `preferred`. All in global points.
Rect2D placeOutsideCapture(const Rect2D& preferred, const std::optional<Rect2D>& captured, const X11Screens& screens,
                           const std::function<Rect2D(const X11Screen&)>& placeOn, std::span<const Rect2D> ours = {});

// What a window manager draws around a window (title bar, borders), in points on each side.
struct FrameExtents {
  double left = 0;
  double right = 0;
  double top = 0;
  double bottom = 0;

  friend bool operator==(const FrameExtents&, const FrameExtents&) = default;

  // Assumed while the window manager has not said (before the window is first mapped): a title
  // bar and borders as thick as common managers draw them, so that a frame is never recorded.
  static constexpr FrameExtents assumed() { return FrameExtents{8, 8, 32, 8}; }

  // The frame's outer rectangle around `client`, and back (global points, y up: the title bar
  // is above the client, at larger y).
  Rect2D around(const Rect2D& client) const;
  Rect2D inside(const Rect2D& frame) const;
};

// `placeOutsideCapture` for a window with a frame: the client rectangle of the place where the
// whole frame around `preferredClient` stays out of `captured` and off `ours` (frames).
// `placeOn` gives client rectangles.
Rect2D placeFrameOutsideCapture(const Rect2D& preferredClient, const FrameExtents& frame,
                                const std::optional<Rect2D>& captured, const X11Screens& screens,
                                const std::function<Rect2D(const X11Screen&)>& placeOn,
                                std::span<const Rect2D> ours = {});

// Whether two rectangles share more than an edge.
bool overlaps(const Rect2D& a, const Rect2D& b);

}  // namespace zividadaz::app
