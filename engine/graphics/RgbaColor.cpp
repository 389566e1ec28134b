#include "engine/graphics/RgbaColor.h"

#include <algorithm>
#include <cmath>

namespace zividadaz::graphics {
namespace {

bool isTrimmed(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::uint32_t byteOf(double component) {
  const double c = std::isnan(component) ? 0 : std::clamp(component, 0.0, 1.0);
  return static_cast<std::uint32_t>(std::lround(c * 255));
}

}  // namespace

std::optional<RgbaColor> RgbaColor::fromHex(std::string_view text) {
  while (!text.empty() && isTrimmed(text.front())) text.remove_prefix(1);
  while (!text.empty() && isTrimmed(text.back())) text.remove_suffix(1);
  if (!text.empty() && text.front() == '#') text.remove_prefix(1);
  const std::size_t length = text.size();
  if (length != 6 && length != 8) return std::nullopt;
  // An unsigned integer parse: a sign, then at least one digit.
  bool negative = false;
  if (text.front() == '+' || text.front() == '-') {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  std::uint32_t value = 0;
  for (const char c : text) {
    const int digit = hexDigit(c);
    if (digit < 0) return std::nullopt;
    value = value * 16 + static_cast<std::uint32_t>(digit);
  }
  if (negative && value != 0) return std::nullopt;
  const std::uint32_t rgba = length == 6 ? (value << 8) | 0xFF : value;
  return RgbaColor{((rgba >> 24) & 0xFF) / 255.0, ((rgba >> 16) & 0xFF) / 255.0, ((rgba >> 8) & 0xFF) / 255.0,
                   (rgba & 0xFF) / 255.0};
}

std::uint32_t RgbaColor::premultipliedBgra() const noexcept {
  const double a = std::isnan(alpha) ? 0 : std::clamp(alpha, 0.0, 1.0);
  return byteOf(blue * a) | (byteOf(green * a) << 8) | (byteOf(red * a) << 16) | (byteOf(a) << 24);
}

}  // namespace zividadaz::graphics
