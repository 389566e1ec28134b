#pragma once

#include <QString>

#include "app/design/color/PaletteColor.h"
#include "app/design/controls/StudioBadgeLook.h"

namespace zividadaz::app {

// A status badge of the main window: its title and tone.
struct ShellBadge {
  QString title;
  StudioBadgeTone tone = StudioBadgeTone::neutral;

  friend bool operator==(const ShellBadge&, const ShellBadge&) = default;
};

// A text of the main window with the palette entry it is drawn in.
struct ShellColouredText {
  QString text;
  PaletteColor colour = PaletteColor::secondaryText;

  friend bool operator==(const ShellColouredText&, const ShellColouredText&) = default;
};

}  // namespace zividadaz::app
