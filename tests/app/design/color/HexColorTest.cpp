// Hex texts become colours the way a hexadecimal scanner reads them.
#include <gtest/gtest.h>

#include <string_view>

#include "app/design/color/HexColor.h"

namespace zividadaz::app {
namespace hex_color_test {

struct HexCase {
  std::string_view text;
  HexColor expected;
};

TEST(HexColorTest, ParsesSixDigitsAfterTrimmingTheEnds) {
  const HexCase cases[] = {
      {"#F3F5F8", {0xF3, 0xF5, 0xF8, 1}},
      {"F3F5F8", {0xF3, 0xF5, 0xF8, 1}},
      {" F3F5F8;", {0xF3, 0xF5, 0xF8, 1}},
      {"\t#0b1625 \n", {0x0B, 0x16, 0x25, 1}},
      // A scan that stops early keeps the value of the leading digits.
      {"12345G", {0x01, 0x23, 0x45, 1}},
      {"0x1234", {0x00, 0x12, 0x34, 1}},
      {"#12-456", {0x00, 0x00, 0x12, 1}},
      // No digits at all, or any length other than six: black.
      {"GGGGGG", kBlack},
      {"#FFF", kBlack},
      {"#FFFFFF80", kBlack},
      {"", kBlack},
      {"#", kBlack},
      {"#F3F5F8F", kBlack},
  };
  for (const HexCase& row : cases) {
    SCOPED_TRACE(std::string(row.text));
    EXPECT_EQ(HexColor::parse(row.text), row.expected);
  }
}

TEST(HexColorTest, KeepsTheGivenOpacityAndMultipliesFurtherOnes) {
  const HexColor border = HexColor::parse("#5C6B7E", 0.18);
  EXPECT_EQ(border, (HexColor{0x5C, 0x6B, 0x7E, 0.18}));
  EXPECT_DOUBLE_EQ(border.withOpacity(0.5).alpha, 0.09);
  EXPECT_EQ(HexColor::parse("#FFF", 0.4).alpha, 0.4);
}

}  // namespace hex_color_test
}  // namespace zividadaz::app
