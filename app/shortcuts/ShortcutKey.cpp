#include "app/shortcuts/ShortcutKey.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <array>
#include <string_view>
#include <utility>

namespace zividadaz::app {
namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 14> kNamedKeyLabels{{
    {"space", "Space"},
    {"tab", "Tab"},
    {"escape", "Esc"},
    {"delete", "⌫"},
    {"forwardDelete", "⌦"},
    {"leftArrow", "←"},
    {"rightArrow", "→"},
    {"upArrow", "↑"},
    {"downArrow", "↓"},
    {"home", "Home"},
    {"end", "End"},
    {"pageUp", "PgUp"},
    {"pageDown", "PgDn"},
    {"return", "Return"},
}};

// Full Unicode upper-casing without a language's special rules ("ß" becomes "SS").
std::string upperCased(std::string_view text) {
  std::string result;
  icu::UnicodeString::fromUTF8(text).toUpper(icu::Locale::getRoot()).toUTF8String(result);
  return result;
}

}  // namespace

std::string ShortcutKey::displayLabel() const {
  for (const auto& [raw, label] : kNamedKeyLabels) {
    if (raw == rawValue) return std::string(label);
  }
  return upperCased(rawValue);
}

ShortcutKey ShortcutKey::fromJson(const JsonNode& node) {
  return ShortcutKey{node.required<std::string>("rawValue")};
}

void to_json(Json& json, const ShortcutKey& key) {
  json = Json{{"rawValue", key.rawValue}};
}

}  // namespace zividadaz::app
