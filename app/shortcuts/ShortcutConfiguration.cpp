#include "app/shortcuts/ShortcutConfiguration.h"

#include <cstddef>

namespace zividadaz::app {
namespace {

ShortcutBinding commandWith(std::string key) {
  return ShortcutBinding{ShortcutKey{std::move(key)}, {ShortcutModifier::command}};
}

}  // namespace

const ShortcutConfiguration& ShortcutConfiguration::defaultConfiguration() {
  static const ShortcutConfiguration configuration = [] {
    ShortcutConfiguration defaults;
    for (const ShortcutAction action : allCases<ShortcutAction>()) {
      defaults.bindings.emplace(action, defaultBinding(action));
    }
    return defaults;
  }();
  return configuration;
}

const std::vector<FixedShortcut>& ShortcutConfiguration::fixedShortcuts() {
  static const std::vector<FixedShortcut> shortcuts{
      {"Settings", commandWith(",")},
      {"Quit", commandWith("q")},
      {"Close Window", commandWith("w")},
      {"Hide Zividadaz", commandWith("h")},
      {"Minimize Window", commandWith("m")},
      {"Cancel Rebinding", ShortcutBinding{ShortcutKey{"escape"}, {}}},
  };
  return shortcuts;
}

ShortcutBinding ShortcutConfiguration::binding(ShortcutAction action) const {
  const auto held = bindings.find(action);
  return held != bindings.end() ? held->second : defaultBinding(action);
}

ShortcutConfiguration ShortcutConfiguration::mergedWithDefaults() const {
  ShortcutConfiguration merged = defaultConfiguration();
  for (const auto& [action, binding] : bindings) merged.bindings[action] = binding;
  return merged;
}

std::optional<ShortcutConflict> ShortcutConfiguration::conflict(const ShortcutBinding& proposed,
                                                                ShortcutAction action,
                                                                const ShortcutConfiguration& configuration) {
  for (const FixedShortcut& reserved : fixedShortcuts()) {
    if (reserved.binding == proposed) return ShortcutConflict::fixed(reserved.label);
  }
  const ShortcutConfiguration merged = configuration.mergedWithDefaults();
  for (const auto& [other, binding] : merged.bindings) {
    if (other != action && binding == proposed) return ShortcutConflict::action(other);
  }
  return std::nullopt;
}

ShortcutConfiguration ShortcutConfiguration::fromJson(const JsonNode& node) {
  const JsonNode pairs = node.child("bindings");
  pairs.requireArray();
  const std::size_t count = pairs.size();
  if (count % 2 != 0) {
    pairs.failDataCorrupted("Expected commands and bindings in pairs, but found an odd number of elements.");
  }
  ShortcutConfiguration configuration;
  for (std::size_t i = 0; i < count; i += 2) {
    const JsonNode actionNode = pairs.element(i);
    const JsonNode bindingNode = pairs.element(i + 1);
    configuration.bindings.insert_or_assign(actionNode.read<ShortcutAction>(), bindingNode.read<ShortcutBinding>());
  }
  return configuration;
}

ShortcutConfiguration ShortcutConfiguration::decode(std::string_view text) {
  const Json json = parseJsonText(text);
  return fromJson(JsonNode(json));
}

std::string ShortcutConfiguration::encode() const {
  return writeJsonText(Json(*this));
}

void to_json(Json& json, const ShortcutConfiguration& configuration) {
  Json pairs = Json::array();
  for (const auto& [action, binding] : configuration.bindings) {
    pairs.push_back(std::string(rawValue(action)));
    pairs.push_back(binding);
  }
  json = Json{{"bindings", std::move(pairs)}};
}

}  // namespace zividadaz::app
