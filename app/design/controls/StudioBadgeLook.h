#pragma once

#include "app/design/color/DesignColor.h"

namespace zividadaz::app {

// The status vocabulary of the whole interface: badges, section headers, compact rows and chips.
enum class StudioBadgeTone { neutral, accent, cool, success, warning, danger };

enum class StudioBadgeDensity { regular, compact };

// The palette colour of a tone; `neutral` speaks in `primaryText`.
DesignColor studioBadgeToneColor(StudioBadgeTone tone);

// A capsule with a tinted dot and a one-line title. Sizes in points.
struct StudioBadgeLook {
  double spacing = 0;
  double dotSize = 0;
  double fontSize = 0;
  double horizontalPadding = 0;
  double verticalPadding = 0;
  DesignColor tint;  // the dot; also the base of the fill's second stop and of the border
  DesignColor text;
  DiagonalFill fill;
  DesignColor border;

  friend bool operator==(const StudioBadgeLook&, const StudioBadgeLook&) = default;
};

StudioBadgeLook studioBadgeLook(StudioBadgeTone tone, StudioBadgeDensity density);

}  // namespace zividadaz::app
