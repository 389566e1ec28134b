#include "app/shortcuts/ShortcutBinding.h"

#include <string>
#include <utility>
#include <vector>

namespace zividadaz::app {

std::string ShortcutBinding::displayLabel() const {
  std::string label;
  for (const ShortcutModifier modifier : modifiers) {
    label += app::displayLabel(modifier);
    label += '+';
  }
  return label + key.displayLabel();
}

ShortcutBinding ShortcutBinding::fromJson(const JsonNode& node) {
  ShortcutBinding binding{node.required<ShortcutKey>("key"), {}};
  for (const ShortcutModifier modifier : node.required<std::vector<ShortcutModifier>>("modifiers")) {
    binding.modifiers.insert(modifier);
  }
  return binding;
}

void to_json(Json& json, const ShortcutBinding& binding) {
  Json modifiers = Json::array();
  for (const ShortcutModifier modifier : binding.modifiers) modifiers.push_back(std::string(rawValue(modifier)));
  json = Json{{"key", binding.key}, {"modifiers", std::move(modifiers)}};
}

}  // namespace zividadaz::app
