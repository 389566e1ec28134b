#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/support/values/EnumTable.h"
#include "engine/support/values/Hasher.h"
#include "engine/support/storage/JsonReader.h"
#include "engine/support/storage/JsonWriter.h"

namespace zividadaz {

// A modifier held during a recorded key press. On X11 the physical keys map as Ctrl → control,
// Alt → option, Shift → shift, Super → command.
enum class KeyModifier { command, shift, option, control, function };

template <>
struct EnumTable<KeyModifier> {
  static constexpr std::array cases{
      EnumCase<KeyModifier>{KeyModifier::command, "command"}, EnumCase<KeyModifier>{KeyModifier::shift, "shift"},
      EnumCase<KeyModifier>{KeyModifier::option, "option"}, EnumCase<KeyModifier>{KeyModifier::control, "control"},
      EnumCase<KeyModifier>{KeyModifier::function, "function"}};
};

// The label shown for a modifier: "⌘", "⇧", "⌥", "⌃" or "fn".
std::string_view symbol(KeyModifier modifier);

enum class KeyEventContentKind {
  printable,  // the key produced text, shown as typed text
  special,    // a named key, shown as a key cap
};

template <>
struct EnumTable<KeyEventContentKind> {
  static constexpr std::array cases{EnumCase<KeyEventContentKind>{KeyEventContentKind::printable, "printable"},
                                    EnumCase<KeyEventContentKind>{KeyEventContentKind::special, "special"}};
};

// One recorded key press. Aggregate construction and decoding store the fields unchanged; `make`
// cleans the text and the modifiers as the recorder does.
struct KeyEvent {
  // Longest display text in user-perceived characters (grapheme clusters).
  static constexpr std::size_t kMaxDisplayTextLength = 24;

  double timestamp = 0;
  std::string displayText;
  std::vector<KeyModifier> modifiers;
  KeyEventContentKind contentKind = KeyEventContentKind::printable;
  bool isRepeat = false;

  // The fields of a key press, with the text and the modifiers borrowed until `make` returns.
  struct Fields {
    double timestamp = 0;
    std::string_view displayText;
    std::span<const KeyModifier> modifiers;
    KeyEventContentKind contentKind = KeyEventContentKind::printable;
    bool isRepeat = false;
  };

  // Removes line breaks from both ends of `displayText` and keeps its first 24 characters;
  // replaces `modifiers` by `normalizedModifiers(modifiers)`. The rest is stored as given.
  static KeyEvent make(Fields fields);

  // Each modifier once, in the order control, option, shift, command, function (not the order of
  // the enumeration).
  static std::vector<KeyModifier> normalizedModifiers(std::span<const KeyModifier> modifiers);

  // A printable key without modifiers; the planners merge such presses into one text chip.
  bool isPrintableTyping() const noexcept { return contentKind == KeyEventContentKind::printable && modifiers.empty(); }

  friend bool operator==(const KeyEvent&, const KeyEvent&) = default;

  // Every key required; the values are kept as stored (no trimming, cutting or normalising).
  static KeyEvent fromJson(const JsonNode& node);
};

void to_json(Json& json, const KeyEvent& event);

// `text` without the line-break characters U+000A to U+000D, U+0085, U+2028 and U+2029 at either
// end. Spaces and tabs stay.
std::string_view trimLineBreaks(std::string_view text);

}  // namespace zividadaz

template <>
struct std::hash<zividadaz::KeyEvent> {
  std::size_t operator()(const zividadaz::KeyEvent& event) const noexcept {
    zividadaz::Hasher hasher;
    hasher.add(event.timestamp).add(std::string_view(event.displayText));
    hasher.add(static_cast<std::uint64_t>(event.modifiers.size()));
    for (const auto modifier : event.modifiers) hasher.add(static_cast<std::uint64_t>(zividadaz::caseIndex(modifier)));
    hasher.add(static_cast<std::uint64_t>(zividadaz::caseIndex(event.contentKind))).add(event.isRepeat);
    return hasher.value();
  }
};
