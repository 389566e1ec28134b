#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <string>

#include "engine/support/values/EnumTable.h"
#include "engine/support/storage/JsonReader.h"
#include "engine/support/storage/JsonWriter.h"

namespace zividadaz {

// What a key-press chip shows, so the drawer can style it.
enum class TypingChipRole {
  typedText,  // a run of printable characters typed without modifiers
  keycap,     // one special key, or the key of a shortcut
  modifier,   // the symbol of one held modifier of a shortcut
};

template <>
struct EnumTable<TypingChipRole> {
  using R = TypingChipRole;
  static constexpr std::array cases{EnumCase<R>{R::typedText, "typedText"}, EnumCase<R>{R::keycap, "keycap"},
                                    EnumCase<R>{R::modifier, "modifier"}};
};

// One chip of the typing overlay. Aggregate construction, field writes and JSON reading store
// values unchanged.
struct TypingChipState {
  std::string text;
  TypingChipRole role = TypingChipRole::typedText;
  // Pop strength: 1 when its key was pressed, falling linearly to 0 over the key-pop time.
  double emphasis = 0;

  // Clamps the emphasis into [0, 1] (a NaN passes); the rest is stored as given.
  static TypingChipState make(std::string text, TypingChipRole role, double emphasis);

  friend bool operator==(const TypingChipState&, const TypingChipState&) = default;

  // {"text", "role", "emphasis"}, all required; no clamping.
  static TypingChipState fromJson(const JsonNode& node);
};

void to_json(Json& json, const TypingChipState& chip);

}  // namespace zividadaz

template <>
struct std::hash<zividadaz::TypingChipState> {
  std::size_t operator()(const zividadaz::TypingChipState& chip) const noexcept;
};
