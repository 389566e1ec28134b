#include "app/design/controls/SurfaceChromeLook.h"

namespace zividadaz::app {
namespace {

using P = PaletteColor;

SurfaceChromeLook surface() {
  return {.fillFirst = DesignColor::palette(P::panelSecondary, 0.7),
          .fillMiddle = DesignColor::palette(P::panelElevated, 0.9),
          .fillSecond = DesignColor::palette(P::panelBackground),
          .border = DesignColor::palette(P::panelBorder),
          .highlight = DesignColor::palette(P::panelHighlight),
          .highlightWidth = 0.7};
}

}  // namespace

SurfaceChromeLook surfaceChromeLook(SurfaceChrome chrome) {
  switch (chrome) {
    case SurfaceChrome::surface:
      return surface();
    case SurfaceChrome::panel: {
      SurfaceChromeLook look = surface();
      look.shadow = DesignColor::palette(P::shadow, 0.14);
      look.shadowRadius = 10;
      look.shadowOffsetY = 5;
      return look;
    }
    case SurfaceChrome::inset:
      return {.fillFirst = DesignColor::palette(P::insetBackground),
              .fillSecond = DesignColor::palette(P::panelBackground, 0.9),
              .border = DesignColor::palette(P::insetBorder),
              .highlight = DesignColor::fixed(kWhite, 0.08),
              .highlightWidth = 0.8,
              .shadow = DesignColor::fixed(kBlack, 0.04),
              .shadowRadius = 4,
              .shadowOffsetY = 2};
    case SurfaceChrome::field:
      return {.fillFirst = DesignColor::palette(P::fieldBackground),
              .fillSecond = DesignColor::palette(P::insetBackground),
              .border = DesignColor::palette(P::fieldBorder),
              .highlight = DesignColor::fixed(kWhite, 0.09),
              .highlightWidth = 0.8,
              .horizontalPadding = 9,
              .verticalPadding = 7};
  }
  return surface();
}

}  // namespace zividadaz::app
