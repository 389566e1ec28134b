#pragma once

#include "app/design/color/DesignColor.h"
#include "app/design/controls/StudioBadgeLook.h"

namespace zividadaz::app {

enum class ChipSelection { unselected, selected };

// The tone- and selection-dependent colours of the compact inspector components.
struct InspectorCompactChrome {
  static DesignColor accentColor(StudioBadgeTone tone);
  // The tone never changes a chip's fill.
  static DiagonalFill chipBackground(ChipSelection selection);
  static DesignColor chipBorderColor(ChipSelection selection, StudioBadgeTone tone);
  static DesignColor chipForegroundColor(ChipSelection selection, StudioBadgeTone tone);
  // The check mark of a selected chip that shows its selection.
  static DesignColor chipCheckMarkColor();
  static DiagonalFill rowBackground();
  static DiagonalFill disclosureBackground();
  static DiagonalFill valueBadgeBackground();
};

}  // namespace zividadaz::app
