#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "engine/planning/TypingChipState.h"
#include "engine/support/storage/JsonReader.h"
#include "engine/support/storage/JsonWriter.h"

namespace zividadaz {

// The typing overlay of one instant. Aggregate construction, field writes and JSON reading store
// values unchanged.
struct TypingFrameState {
  bool visible = false;                // whether the row is drawn at all
  double opacity = 0;                  // of the whole row
  std::vector<TypingChipState> chips;  // oldest first
  // The current burst holds a key pressed with a modifier, counting keys whose chips were capped.
  bool isShortcut = false;

  // Clamps the opacity into [0, 1]; the rest is stored as given.
  static TypingFrameState make(TypingFrameState fields);

  // Not drawn: invisible, opacity 0, no chips, no shortcut.
  static TypingFrameState hidden() { return {}; }

  friend bool operator==(const TypingFrameState&, const TypingFrameState&) = default;

  // {"visible", "opacity", "chips", "isShortcut"}, all required; no clamping.
  static TypingFrameState fromJson(const JsonNode& node);
};

void to_json(Json& json, const TypingFrameState& state);

}  // namespace zividadaz

template <>
struct std::hash<zividadaz::TypingFrameState> {
  std::size_t operator()(const zividadaz::TypingFrameState& state) const noexcept;
};
