#pragma once

#include <QRect>

#include <optional>

namespace zividadaz::app {

// The detached preview window's size when nothing better is known.
inline constexpr int kPreviewWindowWidth = 1080;
inline constexpr int kPreviewWindowHeight = 720;

// Where a newly shown detached preview window goes, in global screen coordinates: the whole usable
// area of the display that shows the main window; without a main window, a 1080 x 720 window centred
// in the primary display's usable area; without any display, at the origin.
QRect preferredInitialFrame(std::optional<QRect> mainWindowScreenArea, std::optional<QRect> primaryArea);

}  // namespace zividadaz::app
