#pragma once

#include <array>

#include "engine/support/values/EnumTable.h"

namespace zividadaz::app {

// The appearance preference: follow the desktop, or force light or dark. Stored by its raw value.
enum class AppAppearanceMode { system, light, dark };

}  // namespace zividadaz::app

template <>
struct zividadaz::EnumTable<zividadaz::app::AppAppearanceMode> {
  using E = app::AppAppearanceMode;
  static constexpr std::array cases{EnumCase<E>{E::system, "system"}, EnumCase<E>{E::light, "light"},
                                    EnumCase<E>{E::dark, "dark"}};
};
