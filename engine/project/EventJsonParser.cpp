#include "engine/project/EventJsonParser.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

#include "engine/support/text/Base64.h"
#include "engine/support/text/Utf8.h"

namespace zividadaz {
namespace {

bool isDigit(char c) noexcept { return c >= '0' && c <= '9'; }

int hexValue(char c) noexcept {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

void appendUtf8(std::string& out, std::uint32_t codePoint) {
  if (codePoint < 0x80) {
    out.push_back(static_cast<char>(codePoint));
  } else if (codePoint < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
    out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
  } else if (codePoint < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
    out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (codePoint >> 18)));
    out.push_back(static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
  }
}

}  // namespace

void EventJsonParser::skipByteOrderMark() noexcept {
  if (at_ == 0 && text_.starts_with("\xEF\xBB\xBF")) at_ = 3;
}

char EventJsonParser::valueStart() noexcept {
  skipWhitespace();
  return peek();
}

bool EventJsonParser::null() {
  skipWhitespace();
  return consumeNull();
}

template <std::size_t N, class Read>
void EventJsonParser::members(const std::array<std::string_view, N>& names, unsigned required, Read&& read) {
  static_assert(N <= 8 * sizeof(unsigned));
  objectStart();
  unsigned seen = 0;
  bool first = true;
  while (const auto key = nextKey(first)) {
    const auto found = std::find(names.begin(), names.end(), *key);
    if (found == names.end()) {
      skipValue();
      continue;
    }
    const auto field = static_cast<std::size_t>(found - names.begin());
    // A repeated key: the tree reader keeps the last value, so leave the text to it.
    if (seen & (1u << field)) giveUp();
    seen |= 1u << field;
    read(field);
  }
  if ((seen & required) != required) giveUp();
}

MouseEvent EventJsonParser::mouseEvent() {
  MouseEvent event;
  static constexpr std::array<std::string_view, 4> kKeys{"timestamp", "location", "kind", "button"};
  members(kKeys, 0b0111, [&](std::size_t field) {
    switch (field) {
      case 0: event.timestamp = number(); break;
      case 1: event.location = point(); break;
      case 2: event.kind = enumeration<MouseEventKind>(); break;
      default:
        if (!consumeNull()) event.button = integer();
    }
  });
  return event;
}

KeyEvent EventJsonParser::keyEvent() {
  KeyEvent event;
  static constexpr std::array<std::string_view, 5> kKeys{"timestamp", "displayText", "modifiers", "contentKind",
                                                         "isRepeat"};
  members(kKeys, 0b11111, [&](std::size_t field) {
    switch (field) {
      case 0: event.timestamp = number(); break;
      case 1: event.displayText = string(); break;
      case 2: {
        expect('[');
        bool first = true;
        while (nextElement(first)) event.modifiers.push_back(enumeration<KeyModifier>());
        break;
      }
      case 3: event.contentKind = enumeration<KeyEventContentKind>(); break;
      default: event.isRepeat = boolean();
    }
  });
  return event;
}

CursorStateEvent EventJsonParser::cursorState() { return readCursorState(nullptr); }

CursorStateEvent EventJsonParser::cursorState(bool& imageGiven) {
  imageGiven = false;
  return readCursorState(&imageGiven);
}

CursorStateEvent EventJsonParser::readCursorState(bool* imageGiven) {
  CursorStateEvent event;
  static constexpr std::array<std::string_view, 4> kKeys{"timestamp", "location", "visible", "appearance"};
  members(kKeys, 0b1111, [&](std::size_t field) {
    switch (field) {
      case 0: event.timestamp = number(); break;
      case 1: event.location = point(); break;
      case 2: event.visible = boolean(); break;
      default: event.appearance = appearance(imageGiven);
    }
  });
  return event;
}

// Without `imageGiven`, "pngData" is required.
CursorAppearance EventJsonParser::appearance(bool* imageGiven) {
  CursorAppearance value;
  static constexpr std::array<std::string_view, 4> kKeys{"identifier", "pngData", "hotSpot", "pixelSize"};
  members(kKeys, imageGiven == nullptr ? 0b1111 : 0b1101, [&](std::size_t field) {
    switch (field) {
      case 0: value.identifier = string(); break;
      case 1:
        value.pngData = image(string());
        if (imageGiven != nullptr) *imageGiven = true;
        break;
      case 2: value.hotSpot = point(); break;
      default: value.pixelSize = point();
    }
  });
  return value;
}

Vec2 EventJsonParser::point() {
  Vec2 value;
  static constexpr std::array<std::string_view, 2> kKeys{"x", "y"};
  members(kKeys, 0b11, [&](std::size_t field) { (field == 0 ? value.x : value.y) = number(); });
  return value;
}

SharedBytes EventJsonParser::image(std::string_view base64) {
  if (const auto found = images_.find(base64); found != images_.end()) return found->second;
  auto bytes = decodeBase64(base64);
  if (!bytes) giveUp();
  return images_.emplace(std::string(base64), SharedBytes(std::move(*bytes))).first->second;
}

template <class E>
E EventJsonParser::enumeration() {
  if (const auto value = fromRaw<E>(string())) return *value;
  giveUp();
}

void EventJsonParser::objectStart() { expect('{'); }

std::optional<std::string_view> EventJsonParser::nextKey(bool& first) {
  skipWhitespace();
  if (peek() == '}') {
    ++at_;
    return std::nullopt;
  }
  if (!first) {
    expect(',');
    skipWhitespace();
  }
  first = false;
  const std::string_view key = string();
  skipWhitespace();
  expect(':');
  skipWhitespace();
  return key;
}

bool EventJsonParser::nextElement(bool& first) {
  skipWhitespace();
  if (peek() == ']') {
    ++at_;
    return false;
  }
  if (!first) {
    expect(',');
    skipWhitespace();
  }
  first = false;
  return true;
}

void EventJsonParser::skipValue() {
  skipStack_.clear();
  while (true) {
    // A value starts here.
    skipWhitespace();
    switch (peek()) {
      case '{':
        ++at_;
        skipWhitespace();
        if (peek() == '}') {
          ++at_;
          break;
        }
        skipStack_.push_back('}');
        string();
        skipWhitespace();
        expect(':');
        continue;
      case '[':
        ++at_;
        skipWhitespace();
        if (peek() == ']') {
          ++at_;
          break;
        }
        skipStack_.push_back(']');
        continue;
      case '"': string(); break;
      case 't':
      case 'f': boolean(); break;
      case 'n':
        if (!consumeNull()) giveUp();
        break;
      default: number();
    }
    // A value ended: close what ends here, or go on to the container's next value.
    while (true) {
      if (skipStack_.empty()) return;
      skipWhitespace();
      if (peek() == skipStack_.back()) {
        ++at_;
        skipStack_.pop_back();
        continue;
      }
      expect(',');
      if (skipStack_.back() == '}') {
        skipWhitespace();
        string();
        skipWhitespace();
        expect(':');
      }
      break;
    }
  }
}

void EventJsonParser::end() {
  skipWhitespace();
  if (at_ != text_.size()) giveUp();
}

void EventJsonParser::skipWhitespace() noexcept {
  while (at_ < text_.size()) {
    const char c = text_[at_];
    if (c != ' ' && c != '\n' && c != '\r' && c != '\t') return;
    ++at_;
  }
}

void EventJsonParser::expect(char c) {
  if (peek() != c) giveUp();
  ++at_;
}

bool EventJsonParser::consumeLiteral(std::string_view literal) {
  if (text_.substr(at_, literal.size()) != literal) return false;
  at_ += literal.size();
  return true;
}

bool EventJsonParser::consumeNull() { return consumeLiteral("null"); }

bool EventJsonParser::boolean() {
  if (consumeLiteral("true")) return true;
  if (consumeLiteral("false")) return false;
  giveUp();
}

// The text of a number in JSON's grammar; `integral` tells whether it has neither fraction nor exponent.
std::string_view EventJsonParser::numberText(bool& integral) {
  const std::size_t start = at_;
  integral = true;
  if (peek() == '-') ++at_;
  if (peek() == '0') {
    ++at_;
  } else if (isDigit(peek())) {
    while (isDigit(peek())) ++at_;
  } else {
    giveUp();
  }
  if (peek() == '.') {
    integral = false;
    ++at_;
    if (!isDigit(peek())) giveUp();
    while (isDigit(peek())) ++at_;
  }
  if (peek() == 'e' || peek() == 'E') {
    integral = false;
    ++at_;
    if (peek() == '+' || peek() == '-') ++at_;
    if (!isDigit(peek())) giveUp();
    while (isDigit(peek())) ++at_;
  }
  return text_.substr(start, at_ - start);
}

double EventJsonParser::number() {
  bool integral = false;
  const std::string_view text = numberText(integral);
  const char* first = text.data();
  const char* last = first + text.size();
  if (integral) {
    // The tree reader keeps integers as integers and converts them when a double is asked for.
    std::int64_t signedValue = 0;
    if (const auto result = std::from_chars(first, last, signedValue); result.ec == std::errc() && result.ptr == last) {
      return static_cast<double>(signedValue);
    }
    std::uint64_t unsignedValue = 0;
    if (const auto result = std::from_chars(first, last, unsignedValue);
        result.ec == std::errc() && result.ptr == last) {
      return static_cast<double>(unsignedValue);
    }
  }
  double value = 0;
  const auto result = std::from_chars(first, last, value);
  if (result.ec == std::errc::result_out_of_range && result.ptr == last) {
    // Too small for a double reads as the nearest one (zero or subnormal), as the tree reader
    // reads it; too large fails there too.
    scratch_.assign(text);
    value = std::strtod(scratch_.c_str(), nullptr);
    if (std::isfinite(value)) return value;
  }
  if (result.ec != std::errc() || result.ptr != last || !std::isfinite(value)) giveUp();
  return value;
}

std::int64_t EventJsonParser::integer() {
  bool integral = false;
  const std::string_view text = numberText(integral);
  const char* first = text.data();
  const char* last = first + text.size();
  if (integral) {
    std::int64_t value = 0;
    const auto result = std::from_chars(first, last, value);
    if (result.ec != std::errc() || result.ptr != last) giveUp();
    return value;
  }
  double value = 0;
  const auto result = std::from_chars(first, last, value);
  // 2.0 reads as 2, as the tree reader reads it; 2.5 or a value beyond the range does not.
  if (result.ec != std::errc() || result.ptr != last || !std::isfinite(value) || std::trunc(value) != value ||
      value < -9.2233720368547758e18 || value >= 9.2233720368547758e18) {
    giveUp();
  }
  return static_cast<std::int64_t>(value);
}

std::string_view EventJsonParser::string() {
  expect('"');
  const std::size_t start = at_;
  bool escaped = false;
  while (true) {
    if (at_ >= text_.size()) giveUp();
    const auto byte = static_cast<unsigned char>(text_[at_]);
    if (byte == '"') break;
    if (byte == '\\') {
      if (!escaped) {
        scratch_.assign(text_.substr(start, at_ - start));
        escaped = true;
      }
      escape();
      continue;
    }
    if (byte < 0x20) giveUp();
    std::size_t length = 1;
    if (byte >= 0x80) {
      length = utf8SequenceLength(text_, at_);
      if (length == 0) giveUp();
    }
    if (escaped) scratch_.append(text_.substr(at_, length));
    at_ += length;
  }
  const std::string_view value = escaped ? std::string_view(scratch_) : text_.substr(start, at_ - start);
  ++at_;
  return value;
}

// Resolves the escape at `at_` into `scratch_`.
void EventJsonParser::escape() {
  const auto hex4 = [this]() -> std::uint32_t {
    if (at_ + 4 > text_.size()) giveUp();
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
      const int digit = hexValue(text_[at_++]);
      if (digit < 0) giveUp();
      value = value * 16 + static_cast<std::uint32_t>(digit);
    }
    return value;
  };
  ++at_;  // the backslash
  const char kind = peek();
  ++at_;
  switch (kind) {
    case '"': scratch_.push_back('"'); return;
    case '\\': scratch_.push_back('\\'); return;
    case '/': scratch_.push_back('/'); return;
    case 'b': scratch_.push_back('\b'); return;
    case 'f': scratch_.push_back('\f'); return;
    case 'n': scratch_.push_back('\n'); return;
    case 'r': scratch_.push_back('\r'); return;
    case 't': scratch_.push_back('\t'); return;
    case 'u': break;
    default: giveUp();
  }
  std::uint32_t codePoint = hex4();
  if (codePoint >= 0xDC00 && codePoint <= 0xDFFF) giveUp();
  if (codePoint >= 0xD800 && codePoint <= 0xDBFF) {
    if (!consumeLiteral("\\u")) giveUp();
    const std::uint32_t low = hex4();
    if (low < 0xDC00 || low > 0xDFFF) giveUp();
    codePoint = 0x10000 + ((codePoint - 0xD800) << 10) + (low - 0xDC00);
  }
  appendUtf8(scratch_, codePoint);
}

}  // namespace zividadaz
