#include "engine/support/text/TextTrimming.h"

#include <gtest/gtest.h>

namespace zividadaz {
namespace text_trimming_test {

TEST(TextTrimmingTest, RemovesUnicodeWhiteSpaceAndLineBreaksAtBothEndsOnly) {
  struct Case {
    const char* input;
    const char* expected;
  };
  const Case cases[] = {
      {"  Assets/annotation.png\n", "Assets/annotation.png"},
      {"\t\r\n\v\f", ""},
      {"", ""},
      {"inner  space", "inner  space"},
      // No-break space, line separator, ideographic space, next line.
      {"\xC2\xA0word\xE2\x80\xA8\xE3\x80\x80\xC2\x85", "word"},
      // A zero-width space is not white space.
      {"\xE2\x80\x8Bword", "\xE2\x80\x8Bword"},
      {" caf\xC3\xA9 ", "caf\xC3\xA9"},
      // Invalid bytes are text.
      {" \xFF ", "\xFF"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    EXPECT_EQ(trimmingWhitespaceAndNewlines(c.input), c.expected);
  }
}

}  // namespace text_trimming_test
}  // namespace zividadaz
