#include "tests/support/DecodeFailure.h"

#include <gtest/gtest.h>

namespace zividadaz::testing {

std::optional<DecodeFailure> decodeFailureOf(const std::function<void()>& read) {
  try {
    read();
  } catch (const JsonDecodeError& error) {
    return DecodeFailure{error.errorCase(), error.path()};
  }
  return std::nullopt;
}

std::ostream& operator<<(std::ostream& out, const DecodeFailure& failure) {
  return out << "case " << static_cast<int>(failure.errorCase) << " at \"" << failure.path << "\"";
}

void expectDecodeFailures(std::span<const UnreadableText> rows, const std::function<void(const char*)>& read) {
  for (const UnreadableText& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(decodeFailureOf([&] { read(row.text); }), (DecodeFailure{row.expected, row.path}));
  }
}

}  // namespace zividadaz::testing
