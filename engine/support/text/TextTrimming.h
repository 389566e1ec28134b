#pragma once

#include <string>
#include <string_view>

namespace zividadaz {

// `utf8` without white space and line breaks at either end: spaces, tabs, CR, LF, vertical tab,
// form feed and every other Unicode White_Space character (no-break space, U+2028, ideographic
// space, ...). Invalid bytes count as text and stop the trimming.
std::string trimmingWhitespaceAndNewlines(std::string_view utf8);

}  // namespace zividadaz
