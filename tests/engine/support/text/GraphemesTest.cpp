#include "engine/support/text/Graphemes.h"

#include <gtest/gtest.h>

namespace zividadaz {
namespace graphemes_test {

const std::string kFlag = "\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA";        // regional indicators D, E
const std::string kFamily = "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9";  // man ZWJ woman
const std::string kEAcute = "e\xCC\x81";                               // e + combining acute

TEST(GraphemesTest, CountsUserPerceivedCharacters) {
  struct Case {
    std::string text;
    std::size_t count;
  };
  const Case cases[] = {{"", 0},           {"abc", 3},         {"a\r\nb", 3},       {kFlag, 1},
                        {kFlag + kFlag, 2}, {kFamily, 1},       {kEAcute + "x", 2}, {"\xFF\xFE", 2},
                        {"\xE2\x8C\x98S", 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(graphemeCount(c.text), c.count);
  }
}

TEST(GraphemesTest, PrefixAndSuffixNeverSplitACharacter) {
  std::string flags;
  for (int i = 0; i < 30; ++i) flags += kFlag;
  EXPECT_EQ(graphemePrefix(flags, 24).size(), 24 * kFlag.size());
  EXPECT_EQ(graphemeSuffix(flags, 24).size(), 24 * kFlag.size());
  EXPECT_EQ(graphemePrefix("ab" + kEAcute + "cd", 3), "ab" + kEAcute);
  EXPECT_EQ(graphemeSuffix("ab" + kEAcute + "cd", 3), kEAcute + "cd");
  EXPECT_EQ(graphemePrefix("abc", 10), "abc");
  EXPECT_EQ(graphemeSuffix("abc", 0), "");
  // "\r\n" is one character from either end, also after a lone "\r".
  EXPECT_EQ(graphemePrefix("a\r\nb", 2), "a\r\n");
  EXPECT_EQ(graphemeSuffix("a\r\nb", 2), "\r\nb");
  EXPECT_EQ(graphemeSuffix("\r\r\n", 1), "\r\n");
  EXPECT_EQ(graphemePrefix("\r\r\n", 1), "\r");
  EXPECT_EQ(graphemeSuffixStart(kFlag + "ab", 2), kFlag.size());
  EXPECT_EQ(graphemePrefixEnd(kFlag + "ab", 1), kFlag.size());
}

}  // namespace graphemes_test
}  // namespace zividadaz
