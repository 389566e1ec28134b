#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zividadaz {

// User-perceived characters (extended grapheme clusters) of UTF-8 text: a flag emoji, a letter
// with combining marks or "\r\n" each count as one. Invalid bytes count as one character each.
// Counting and finding the ends allocate nothing once a thread has measured text of that length.

std::size_t graphemeCount(std::string_view utf8);

// Where the first `maxCount` characters of `utf8` end, in bytes (its size when it has fewer).
std::size_t graphemePrefixEnd(std::string_view utf8, std::size_t maxCount);

// Where the last `maxCount` characters of `utf8` start, in bytes (0 when it has fewer).
std::size_t graphemeSuffixStart(std::string_view utf8, std::size_t maxCount);

// The first `maxCount` characters of `utf8`.
std::string graphemePrefix(std::string_view utf8, std::size_t maxCount);

// The last `maxCount` characters of `utf8`.
std::string graphemeSuffix(std::string_view utf8, std::size_t maxCount);

}  // namespace zividadaz
