#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/capture/model/CaptureOptions.h"
#include "engine/desktop/XcbShareableContent.h"
#include "engine/support/values/Rect2D.h"
#include "engine/support/values/Vec2.h"

namespace zividadaz {

// What one recording grabs, resolved from its target when it starts. X11 cannot keep other
// applications out of a display grab, so a display or area selection carries no exclusions.
struct CaptureSelection {
  // The display (for display and area targets) or the window that is grabbed.
  std::variant<desktop::XcbDisplay, desktop::XcbWindow> filter;
  // The frame size in pixels, each at least 2.
  int width = 2;
  int height = 2;
  // Area targets only: the part of the display to grab, in display-local points with the origin
  // at the display's top left.
  std::optional<Rect2D> sourceRect{};
  bool isWindowCapture = false;

  friend bool operator==(const CaptureSelection&, const CaptureSelection&) = default;
};

// Resolves `options.target` against `content`; throws `XcbStreamCaptureError::targetNotFound`.
CaptureSelection selectCaptureTarget(const CaptureOptions& options, const desktop::XcbShareableContent& content);

// "main" is the first display; any other text must equal a display ID's decimal text exactly.
std::optional<desktop::XcbDisplay> findDisplay(const std::string& displayID,
                                               const std::vector<desktop::XcbDisplay>& displays);
// The window whose ID's decimal text equals `windowID`; failing that, the text read as an unsigned
// 32-bit decimal number with an optional sign ("007" and "+7" both give 7).
std::optional<desktop::XcbWindow> findWindow(const std::string& windowID,
                                             const std::vector<desktop::XcbWindow>& windows);

// Pixels of a window grab: the content rectangle unless it is 1 point or less on a side (then the
// fallback frame), times a scale that counts as 1 unless finite and above 1; rounded up, each at
// least 2 (not-a-number gives 2).
Size2D resolvedWindowCapturePixelSize(const Rect2D& contentRect, double pointPixelScale, const Rect2D& fallbackFrame);

// The part of `display` that `rect` (global points, origin at the bottom left of the main display,
// y up) covers, in display-local points with the origin at the display's top left. Throws
// `targetNotFound` with the display's numeric ID when they overlap by 1 point or less.
Rect2D areaSourceRect(const Rect2D& rect, const desktop::XcbDisplay& display, std::optional<double> mainDisplayHeight);

// Pixels per point along x and y.
Size2D resolvedDisplayScale(const desktop::XcbDisplay& display);

}  // namespace zividadaz
