#pragma once

#include <cstddef>
#include <string_view>

namespace zividadaz {

// Length of the well-formed UTF-8 sequence (Unicode's table of well-formed byte sequences: no
// overlong forms, no surrogates, nothing above U+10FFFF) that starts at `at`, or 0 when the bytes
// there are not one.
std::size_t utf8SequenceLength(std::string_view text, std::size_t at) noexcept;

// True when the whole text is well-formed UTF-8.
bool isValidUtf8(std::string_view text) noexcept;

}  // namespace zividadaz
