// Colour texts of backgrounds and annotations.
#include <gtest/gtest.h>

#include <optional>
#include <string_view>

#include "engine/graphics/RgbaColor.h"

namespace zividadaz::graphics {
namespace rgba_color_test {

TEST(RgbaColorTest, ParsesSixOrEightDigitsAfterTrimming) {
  const RgbaColor slate{15 / 255.0, 23 / 255.0, 42 / 255.0, 1};
  struct Case {
    std::string_view text;
    std::optional<RgbaColor> expected;
  };
  const Case cases[] = {
      {"#0F172A", slate},
      {"0f172a", slate},
      {" #0f172a \n", slate},
      {" 0f172a\n", slate},
      {"#0f172a80", RgbaColor{15 / 255.0, 23 / 255.0, 42 / 255.0, 128 / 255.0}},
      {"+F172A", slate},  // an integer parse takes a plus sign
      {"-00000", RgbaColor{0, 0, 0, 1}},
      {"-00001", std::nullopt},
      {"#fff", std::nullopt},
      {"#0f172g", std::nullopt},
      {"##0f172a", std::nullopt},
      {"0x0f172a", std::nullopt},
      {"", std::nullopt},
      {"0f 172a", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text));
    EXPECT_EQ(RgbaColor::fromHex(c.text), c.expected);
  }
}

TEST(RgbaColorTest, PremultipliesIntoBgraBytes) {
  EXPECT_EQ((RgbaColor{1, 0.5, 0, 1}.premultipliedBgra()), 0xFFFF8000u);
  EXPECT_EQ((RgbaColor{1, 1, 1, 0.5}.premultipliedBgra()), 0x80808080u);
  EXPECT_EQ((RgbaColor{2, -1, 0, 1}.premultipliedBgra()), 0xFFFF0000u);
}

}  // namespace rgba_color_test
}  // namespace zividadaz::graphics
