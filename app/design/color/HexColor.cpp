#include "app/design/color/HexColor.h"

#include <cstddef>

namespace zividadaz::app {
namespace {

bool isAsciiAlphanumeric(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

int hexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string_view trimNonAlphanumerics(std::string_view text) {
  while (!text.empty() && !isAsciiAlphanumeric(text.front())) text.remove_prefix(1);
  while (!text.empty() && !isAsciiAlphanumeric(text.back())) text.remove_suffix(1);
  return text;
}

// Reads leading hex digits after an optional "0x" the way a hexadecimal scanner does: as many as
// there are, 0 when there are none. Six characters hold at most six digits, so no overflow.
std::uint32_t scanLeadingHex(std::string_view text) {
  std::size_t start = 0;
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X') && hexDigitValue(text[2]) >= 0) {
    start = 2;
  }
  std::uint32_t value = 0;
  for (std::size_t i = start; i < text.size(); ++i) {
    const int digit = hexDigitValue(text[i]);
    if (digit < 0) break;
    value = value * 16 + static_cast<std::uint32_t>(digit);
  }
  return value;
}

}  // namespace

HexColor HexColor::parse(std::string_view text, double opacity) {
  const std::string_view trimmed = trimNonAlphanumerics(text);
  HexColor colour{0, 0, 0, opacity};
  if (trimmed.size() != 6) {
    return colour;
  }
  const std::uint32_t value = scanLeadingHex(trimmed);
  colour.red = static_cast<std::uint8_t>((value >> 16) & 0xFF);
  colour.green = static_cast<std::uint8_t>((value >> 8) & 0xFF);
  colour.blue = static_cast<std::uint8_t>(value & 0xFF);
  return colour;
}

HexColor HexColor::withOpacity(double factor) const {
  HexColor colour = *this;
  colour.alpha *= factor;
  return colour;
}

}  // namespace zividadaz::app
