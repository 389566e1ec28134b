#pragma once

#include <string_view>

#include "app/design/color/HexColor.h"

namespace zividadaz::app {

// The appearance a colour is drawn in. Any value other than `dark` resolves to the light variant.
enum class Appearance { light, dark };

// An appearance-dependent colour: two hex texts and two opacities, resolved against the appearance
// it is drawn in. The hex texts are parsed at each resolve, which keeps the value a plain literal.
struct DynamicColor {
  std::string_view light;
  std::string_view dark;
  double lightOpacity = 1.0;
  double darkOpacity = 1.0;

  HexColor resolve(Appearance appearance) const;

  friend bool operator==(const DynamicColor&, const DynamicColor&) = default;
};

}  // namespace zividadaz::app
