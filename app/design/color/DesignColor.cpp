#include "app/design/color/DesignColor.h"

namespace zividadaz::app {

HexColor DesignColor::resolve(Appearance appearance) const {
  if (const auto* entry = std::get_if<PaletteColor>(&base)) {
    return paletteColor(*entry).resolve(appearance).withOpacity(opacity);
  }
  if (const auto* pair = std::get_if<DynamicColor>(&base)) return pair->resolve(appearance).withOpacity(opacity);
  return std::get<HexColor>(base).withOpacity(opacity);
}

}  // namespace zividadaz::app
