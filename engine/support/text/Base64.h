#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zividadaz {

// Standard Base64 (RFC 4648): the "+/" alphabet, "=" padding, no line breaks.

// Appends the Base64 text of `bytes` to `out`.
void appendBase64(std::string& out, std::span<const std::uint8_t> bytes);

std::string encodeBase64(std::span<const std::uint8_t> bytes);

// The bytes of `text`; nullopt unless its length is a multiple of four, every character is from
// the alphabet and "=" appears only as one or two final padding characters.
std::optional<std::vector<std::uint8_t>> decodeBase64(std::string_view text);

}  // namespace zividadaz
