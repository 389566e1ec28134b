#include "app/design/controls/LookValues.h"

#include "app/design/color/RivudadiRudozi.h"

namespace zividadaz::app {
namespace {

QColor resolved(const DesignColor& colour, Appearance appearance) {
  return toQColor(colour.resolve(appearance));
}

}  // namespace

StudioButtonLookValue::StudioButtonLookValue(const StudioButtonLook& look, Appearance appearance)
    : fillFirst(resolved(look.fillFirst, appearance)),
      fillSecond(resolved(look.fillSecond, appearance)),
      border(resolved(look.border, appearance)),
      highlight(resolved(look.highlight, appearance)),
      foreground(resolved(look.foreground, appearance)),
      shadow(resolved(look.shadow, appearance)),
      shadowRadius(look.shadowRadius),
      shadowOffsetY(look.shadowOffsetY),
      scale(look.scale),
      opacity(look.opacity) {}

StudioUtilityButtonLookValue::StudioUtilityButtonLookValue(const StudioUtilityButtonLook& look, Appearance appearance)
    : fillFirst(resolved(look.fillFirst, appearance)),
      fillSecond(resolved(look.fillSecond, appearance)),
      border(resolved(look.border, appearance)),
      foreground(resolved(look.foreground, appearance)),
      scale(look.scale),
      opacity(look.opacity) {}

StudioBadgeLookValue::StudioBadgeLookValue(const StudioBadgeLook& look, Appearance appearance)
    : spacing(look.spacing),
      dotSize(look.dotSize),
      fontSize(look.fontSize),
      horizontalPadding(look.horizontalPadding),
      verticalPadding(look.verticalPadding),
      tint(resolved(look.tint, appearance)),
      text(resolved(look.text, appearance)),
      fillFirst(resolved(look.fill.first, appearance)),
      fillSecond(resolved(look.fill.second, appearance)),
      border(resolved(look.border, appearance)) {}

DiagonalFillValue::DiagonalFillValue(const DiagonalFill& fill, Appearance appearance)
    : first(resolved(fill.first, appearance)), second(resolved(fill.second, appearance)) {}

SurfaceChromeLookValue::SurfaceChromeLookValue(const SurfaceChromeLook& look, Appearance appearance)
    : fillFirst(resolved(look.fillFirst, appearance)),
      fillMiddle(look.fillMiddle ? resolved(*look.fillMiddle, appearance) : QColor()),
      fillSecond(resolved(look.fillSecond, appearance)),
      border(resolved(look.border, appearance)),
      highlight(resolved(look.highlight, appearance)),
      highlightWidth(look.highlightWidth),
      shadow(resolved(look.shadow, appearance)),
      shadowRadius(look.shadowRadius),
      shadowOffsetY(look.shadowOffsetY),
      horizontalPadding(look.horizontalPadding),
      verticalPadding(look.verticalPadding) {}

}  // namespace zividadaz::app
