#include "engine/planning/TypingChipState.h"

#include <utility>

#include "engine/support/values/Hasher.h"
#include "engine/support/values/Numeric.h"

namespace zividadaz {

TypingChipState TypingChipState::make(std::string text, TypingChipRole role, double emphasis) {
  return {.text = std::move(text), .role = role, .emphasis = clampValue(emphasis, 0, 1)};
}

TypingChipState TypingChipState::fromJson(const JsonNode& node) {
  // One statement per key, so the first bad key in field order is the one reported.
  std::string text = node.required<std::string>("text");
  const auto role = node.required<TypingChipRole>("role");
  const double emphasis = node.required<double>("emphasis");
  return {.text = std::move(text), .role = role, .emphasis = emphasis};
}

void to_json(Json& json, const TypingChipState& chip) {
  json = Json{{"text", chip.text}, {"role", chip.role}, {"emphasis", chip.emphasis}};
}

}  // namespace zividadaz

std::size_t std::hash<zividadaz::TypingChipState>::operator()(const zividadaz::TypingChipState& chip) const noexcept {
  return zividadaz::Hasher()
      .add(std::string_view(chip.text))
      .add(zividadaz::rawValue(chip.role))
      .add(chip.emphasis)
      .value();
}
