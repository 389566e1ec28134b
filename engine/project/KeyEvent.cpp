#include "engine/project/KeyEvent.h"

#include "engine/support/text/Graphemes.h"

namespace zividadaz {
namespace {

// Byte length of a line-break character that starts at `at`, or 0.
std::size_t lineBreakAt(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  if (byte(at) >= 0x0A && byte(at) <= 0x0D) return 1;
  if (byte(at) == 0xC2 && at + 1 < text.size() && byte(at + 1) == 0x85) return 2;  // U+0085
  if (byte(at) == 0xE2 && at + 2 < text.size() && byte(at + 1) == 0x80 &&
      (byte(at + 2) == 0xA8 || byte(at + 2) == 0xA9)) {  // U+2028, U+2029
    return 3;
  }
  return 0;
}

// Byte length of a line-break character that ends just before `end`, or 0.
std::size_t lineBreakBefore(std::string_view text, std::size_t end) {
  for (std::size_t length = 1; length <= 3 && length <= end; ++length) {
    if (lineBreakAt(text, end - length) == length) return length;
  }
  return 0;
}

}  // namespace

std::string_view symbol(KeyModifier modifier) {
  switch (modifier) {
    case KeyModifier::command: return "\u2318";
    case KeyModifier::shift: return "\u21E7";
    case KeyModifier::option: return "\u2325";
    case KeyModifier::control: return "\u2303";
    case KeyModifier::function: return "fn";
  }
  return {};
}

std::string_view trimLineBreaks(std::string_view text) {
  std::size_t begin = 0;
  while (begin < text.size()) {
    const std::size_t length = lineBreakAt(text, begin);
    if (length == 0) break;
    begin += length;
  }
  std::size_t end = text.size();
  while (end > begin) {
    const std::size_t length = lineBreakBefore(text, end);
    if (length == 0 || length > end - begin) break;
    end -= length;
  }
  return text.substr(begin, end - begin);
}

KeyEvent KeyEvent::make(Fields fields) {
  const std::string_view trimmed = trimLineBreaks(fields.displayText);
  // Every character takes at least one byte, so short texts need no counting.
  std::string text =
      trimmed.size() <= kMaxDisplayTextLength ? std::string(trimmed) : graphemePrefix(trimmed, kMaxDisplayTextLength);
  return {fields.timestamp, std::move(text), normalizedModifiers(fields.modifiers), fields.contentKind,
          fields.isRepeat};
}

std::vector<KeyModifier> KeyEvent::normalizedModifiers(std::span<const KeyModifier> modifiers) {
  static constexpr std::array kOrder{KeyModifier::control, KeyModifier::option, KeyModifier::shift,
                                     KeyModifier::command, KeyModifier::function};
  std::vector<KeyModifier> result;
  for (const KeyModifier candidate : kOrder) {
    for (const KeyModifier given : modifiers) {
      if (given == candidate) {
        result.push_back(candidate);
        break;
      }
    }
  }
  return result;
}

KeyEvent KeyEvent::fromJson(const JsonNode& node) {
  return {node.required<double>("timestamp"), node.required<std::string>("displayText"),
          node.required<std::vector<KeyModifier>>("modifiers"), node.required<KeyEventContentKind>("contentKind"),
          node.required<bool>("isRepeat")};
}

void to_json(Json& json, const KeyEvent& event) {
  json = Json{{"timestamp", event.timestamp},
              {"displayText", event.displayText},
              {"modifiers", event.modifiers},
              {"contentKind", event.contentKind},
              {"isRepeat", event.isRepeat}};
}

}  // namespace zividadaz
