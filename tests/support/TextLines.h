#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace zividadaz::testing {

// The newline-terminated lines of `text` (such as captured standard error), without their
// newlines; an unterminated last line is left out.
inline std::vector<std::string> terminatedLines(const std::string& text) {
  std::vector<std::string> result;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    result.push_back(text.substr(start, end - start));
  }
  return result;
}

}  // namespace zividadaz::testing
