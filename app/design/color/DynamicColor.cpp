#include "app/design/color/DynamicColor.h"

namespace zividadaz::app {

HexColor DynamicColor::resolve(Appearance appearance) const {
  if (appearance == Appearance::dark) {
    return HexColor::parse(dark, darkOpacity);
  }
  return HexColor::parse(light, lightOpacity);
}

}  // namespace zividadaz::app
