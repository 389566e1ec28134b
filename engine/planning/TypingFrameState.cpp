#include "engine/planning/TypingFrameState.h"

#include <cstdint>
#include <utility>

#include "engine/support/values/Hasher.h"
#include "engine/support/values/Numeric.h"

namespace zividadaz {

TypingFrameState TypingFrameState::make(TypingFrameState fields) {
  fields.opacity = clampValue(fields.opacity, 0, 1);
  return fields;
}

TypingFrameState TypingFrameState::fromJson(const JsonNode& node) {
  const bool visible = node.required<bool>("visible");
  const double opacity = node.required<double>("opacity");
  auto chips = node.required<std::vector<TypingChipState>>("chips");
  const bool isShortcut = node.required<bool>("isShortcut");
  return {.visible = visible, .opacity = opacity, .chips = std::move(chips), .isShortcut = isShortcut};
}

void to_json(Json& json, const TypingFrameState& state) {
  json = Json{
      {"visible", state.visible}, {"opacity", state.opacity}, {"chips", state.chips}, {"isShortcut", state.isShortcut}};
}

}  // namespace zividadaz

std::size_t std::hash<zividadaz::TypingFrameState>::operator()(
    const zividadaz::TypingFrameState& state) const noexcept {
  zividadaz::Hasher hasher;
  hasher.add(state.visible).add(state.opacity).add(static_cast<std::uint64_t>(state.chips.size()));
  for (const auto& chip : state.chips) hasher.addHashable(chip);
  return hasher.add(state.isShortcut).value();
}
