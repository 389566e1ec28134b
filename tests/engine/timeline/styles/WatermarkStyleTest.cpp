#include "engine/timeline/styles/WatermarkStyle.h"

#include <gtest/gtest.h>

#include "tests/support/JsonDecoding.h"

namespace zividadaz {
namespace watermark_style_test {

using testing::decodeJson;
using testing::expectDecodeFailures;
using testing::roundTrip;

WatermarkStyle textMark(std::string_view text, std::optional<std::string_view> imagePath, double opacity,
                        double widthFraction, double marginFraction) {
  return WatermarkStyle::make({
      .enabled = true,
      .kind = WatermarkKind::text,
      .text = text,
      .imagePath = imagePath,
      .opacity = opacity,
      .widthFraction = widthFraction,
      .marginFraction = marginFraction,
      .anchor = WatermarkAnchor::topLeft,
      .shadowEnabled = false,
  });
}

TEST(WatermarkStyleTest, MakeClampsTheThreeFractions) {
  struct Case {
    double opacity, width, margin;
    double expectedOpacity, expectedWidth, expectedMargin;
  };
  const Case cases[] = {
      {1.4, 0.02, 0.3, 1, 0.08, 0.2},
      {-0.5, 0.08, -1, 0, 0.08, 0},
      {0.5, 0.5, 0.2, 0.5, 0.5, 0.2},
      {0, 0.6, 0, 0, 0.5, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.opacity << " " << c.width << " " << c.margin);
    const WatermarkStyle style = textMark("x", std::nullopt, c.opacity, c.width, c.margin);
    EXPECT_EQ(style.opacity, c.expectedOpacity);
    EXPECT_EQ(style.widthFraction, c.expectedWidth);
    EXPECT_EQ(style.marginFraction, c.expectedMargin);
  }
}

TEST(WatermarkStyleTest, MakeTrimsTextAndImagePathWithoutFallbacks) {
  EXPECT_EQ(textMark("  Acme\n", std::nullopt, 1, 0.2, 0).text, "Acme");
  EXPECT_EQ(textMark(" \t ", std::nullopt, 1, 0.2, 0).text, "");
  EXPECT_EQ(textMark("x", "   ", 1, 0.2, 0).imagePath, std::optional<std::string>(""));
  EXPECT_EQ(textMark("x", "\tLogos/mark.png \n", 1, 0.2, 0).imagePath, "Logos/mark.png");
  EXPECT_EQ(textMark("x", std::nullopt, 1, 0.2, 0).imagePath, std::nullopt);
}

TEST(WatermarkStyleTest, DefaultStyle) {
  const WatermarkStyle expected{
      .enabled = false,
      .kind = WatermarkKind::text,
      .text = "Zividadaz",
      .imagePath = std::nullopt,
      .opacity = 0.28,
      .widthFraction = 0.18,
      .marginFraction = 0.035,
      .anchor = WatermarkAnchor::bottomRight,
      .shadowEnabled = true,
  };
  EXPECT_EQ(WatermarkStyle::defaultStyle(), expected);
}

TEST(WatermarkStyleTest, ImagePathIsWrittenOnlyWhenPresent) {
  const WatermarkStyle withoutImage = WatermarkStyle::defaultStyle();
  EXPECT_EQ(Json(withoutImage), parseJsonText(R"({
      "enabled": false, "kind": "text", "text": "Zividadaz", "opacity": 0.28, "widthFraction": 0.18,
      "marginFraction": 0.035, "anchor": "bottomRight", "shadowEnabled": true})"));
  EXPECT_EQ(roundTrip(withoutImage), withoutImage);

  WatermarkStyle withImage = WatermarkStyle::make({
      .enabled = true,
      .kind = WatermarkKind::image,
      .text = "",
      .imagePath = "/tmp/logo.png",
      .opacity = 0.5,
      .widthFraction = 0.3,
      .marginFraction = 0.1,
      .anchor = WatermarkAnchor::center,
      .shadowEnabled = false,
  });
  EXPECT_EQ(Json(withImage)["imagePath"], "/tmp/logo.png");
  EXPECT_EQ(roundTrip(WatermarkTrack{withImage}).style, withImage);
}

TEST(WatermarkStyleTest, ReadIsStrictAndStoresValuesAsRead) {
  constexpr const char* kWithNullPath = R"({
      "enabled": true, "kind": "image", "text": "  padded  ", "imagePath": null, "opacity": 3,
      "widthFraction": 0.9, "marginFraction": -1, "anchor": "center", "shadowEnabled": false})";
  const auto style = decodeJson<WatermarkStyle>(kWithNullPath);
  EXPECT_EQ(style.imagePath, std::nullopt);
  EXPECT_EQ(style.text, "  padded  ");
  EXPECT_EQ(style.opacity, 3);
  EXPECT_EQ(style.widthFraction, 0.9);
  EXPECT_EQ(style.marginFraction, -1);

  expectDecodeFailures<WatermarkTrack>({
      {"{}", JsonDecodeErrorCase::keyNotFound, "style"},
      {R"({"style": {"enabled": true, "kind": "text", "text": "", "opacity": 1, "widthFraction": 0.2,
                     "marginFraction": 0, "anchor": "center"}})",
       JsonDecodeErrorCase::keyNotFound, "style.shadowEnabled"},
      {R"({"style": {"enabled": true, "kind": "text", "text": "", "opacity": 1, "widthFraction": 0.2,
                     "marginFraction": 0, "anchor": "middle", "shadowEnabled": true}})",
       JsonDecodeErrorCase::dataCorrupted, "style.anchor"},
      {R"({"style": {"enabled": true, "kind": "logo", "text": "", "opacity": 1, "widthFraction": 0.2,
                     "marginFraction": 0, "anchor": "center", "shadowEnabled": true}})",
       JsonDecodeErrorCase::dataCorrupted, "style.kind"},
      {R"({"style": {"enabled": true, "kind": "text", "text": null, "opacity": 1, "widthFraction": 0.2,
                     "marginFraction": 0, "anchor": "center", "shadowEnabled": true}})",
       JsonDecodeErrorCase::valueNotFound, "style.text"},
  });
}

TEST(WatermarkStyleTest, EqualStylesHashAlikeAndAbsentDiffersFromEmptyPath) {
  const std::hash<WatermarkStyle> hash;
  WatermarkStyle a = WatermarkStyle::defaultStyle();
  WatermarkStyle b = WatermarkStyle::defaultStyle();
  EXPECT_EQ(hash(a), hash(b));
  EXPECT_EQ(std::hash<WatermarkTrack>{}(WatermarkTrack{a}), std::hash<WatermarkTrack>{}(WatermarkTrack{b}));
  b.imagePath = "";
  EXPECT_NE(a, b);
  EXPECT_NE(hash(a), hash(b));
}

}  // namespace watermark_style_test
}  // namespace zividadaz
