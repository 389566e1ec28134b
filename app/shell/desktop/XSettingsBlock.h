#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace zividadaz::app {

// The block of desktop settings an X11 settings manager publishes (the _XSETTINGS_SETTINGS
// property of the window owning the _XSETTINGS_S<screen> selection): a byte-order mark, a serial,
// a count, then each setting's type, name, serial and value, every field padded to four bytes.
struct XSettingsBlock {
  // The integer setting `name` ("Gtk/EnableAnimations"); none when the block has no such setting,
  // holds it as another type, or is cut short.
  static std::optional<std::int32_t> integer(std::span<const std::uint8_t> block, std::string_view name);
};

}  // namespace zividadaz::app
