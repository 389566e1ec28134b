#include "engine/timeline/styles/FramingStyle.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/JsonDecoding.h"

namespace zividadaz {
namespace framing_style_test {

using testing::decodeJson;
using testing::expectDecodeFailures;
using testing::roundTrip;

constexpr const char* kDefaultFramingJson = R"({
    "padding": 48, "cornerRadius": 24,
    "shadow": {"opacity": 0.25, "blurRadius": 32, "offsetX": 0, "offsetY": 10},
    "background": {"gradient": {"startHex": "#111827", "endHex": "#334155"}}})";

TEST(FramingStyleTest, ShadowMakeClampsOpacityAndBlurOnly) {
  struct Case {
    double opacity, blur, offsetX, offsetY;
    ShadowStyle expected;
  };
  const Case cases[] = {
      {1.5, -3, -4, 7, {1, 0, -4, 7}},
      {-0.2, 5, 0, 0, {0, 5, 0, 0}},
      {0, 0, 0, 0, {0, 0, 0, 0}},
      {1, 0, 0, 0, {1, 0, 0, 0}},
      {0.5, std::nan(""), -100, 100, {0.5, 0, -100, 100}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.opacity << " " << c.blur);
    EXPECT_EQ(
        ShadowStyle::make({.opacity = c.opacity, .blurRadius = c.blur, .offsetX = c.offsetX, .offsetY = c.offsetY}),
        c.expected);
  }
}

TEST(FramingStyleTest, MakeRaisesNegativeOrNaNPaddingAndRadiusToZeroAndKeepsTheShadow) {
  const ShadowStyle loudShadow{.opacity = 2, .blurRadius = -1, .offsetX = 0, .offsetY = 0};
  const FramingStyle style = FramingStyle::make(
      {.padding = -10, .cornerRadius = -1, .shadow = loudShadow, .background = BackgroundStyle::solid("#000000")});
  EXPECT_EQ(style.padding, 0);
  EXPECT_EQ(style.cornerRadius, 0);
  EXPECT_EQ(style.shadow, loudShadow);
  EXPECT_EQ(Json(style)["shadow"]["opacity"], 2);
  EXPECT_EQ(FramingStyle::make({.padding = std::nan(""), .cornerRadius = 0, .shadow = {}, .background = {}}).padding,
            0);
  EXPECT_EQ(FramingStyle::make({.padding = 0, .cornerRadius = 12, .shadow = {}, .background = {}}).cornerRadius, 12);
}

TEST(FramingStyleTest, DefaultStyleAndItsJsonForm) {
  const FramingStyle style = FramingStyle::defaultStyle();
  EXPECT_EQ(style, (FramingStyle{48, 24, {0.25, 32, 0, 10}, BackgroundStyle::gradient("#111827", "#334155")}));
  EXPECT_EQ(Json(style), parseJsonText(kDefaultFramingJson));
  EXPECT_EQ(decodeJson<FramingStyle>(kDefaultFramingJson), style);
  EXPECT_EQ(roundTrip(FramingTrack{style}).style, style);
}

TEST(FramingStyleTest, ReadKeepsOutOfRangeValues) {
  const auto style = decodeJson<FramingStyle>(R"({
      "padding": -5, "cornerRadius": 3, "ignored": true,
      "shadow": {"opacity": 3, "blurRadius": -2, "offsetX": 1, "offsetY": 2},
      "background": {"solid": {"colorHex": "not a colour"}}})");
  EXPECT_EQ(style.padding, -5);
  EXPECT_EQ(style.shadow.opacity, 3);
  EXPECT_EQ(style.shadow.blurRadius, -2);
  EXPECT_EQ(style.background, BackgroundStyle::solid("not a colour"));
}

TEST(FramingStyleTest, EveryKeyIsRequiredAndFailuresNameThePath) {
  expectDecodeFailures<FramingTrack>({
      {"{}", JsonDecodeErrorCase::keyNotFound, "style"},
      {R"({"style": {"padding": 1, "cornerRadius": 1,
                     "background": {"solid": {"colorHex": "#000000"}}}})",
       JsonDecodeErrorCase::keyNotFound, "style.shadow"},
      {R"({"style": {"padding": 1, "cornerRadius": 1,
                     "shadow": {"opacity": 0, "blurRadius": 0, "offsetX": 0},
                     "background": {"solid": {"colorHex": "#000000"}}}})",
       JsonDecodeErrorCase::keyNotFound, "style.shadow.offsetY"},
      {R"({"style": {"padding": 1, "shadow": {"opacity": 0, "blurRadius": 0, "offsetX": 0, "offsetY": 0},
                     "background": {"solid": {"colorHex": "#000000"}}}})",
       JsonDecodeErrorCase::keyNotFound, "style.cornerRadius"},
      {R"({"style": {"padding": null, "cornerRadius": 1,
                     "shadow": {"opacity": 0, "blurRadius": 0, "offsetX": 0, "offsetY": 0},
                     "background": {"solid": {"colorHex": "#000000"}}}})",
       JsonDecodeErrorCase::valueNotFound, "style.padding"},
      {R"({"style": {"padding": 1, "cornerRadius": 1,
                     "shadow": {"opacity": 0, "blurRadius": 0, "offsetX": 0, "offsetY": 0},
                     "background": {"solid": {"colorHex": "#000000"}, "image": {"path": "a.png"}}}})",
       JsonDecodeErrorCase::typeMismatch, "style.background"},
  });
}

TEST(FramingStyleTest, EqualStylesHashAlike) {
  FramingStyle a = FramingStyle::defaultStyle();
  FramingStyle b = FramingStyle::defaultStyle();
  b.shadow.offsetX = -0.0;
  EXPECT_EQ(a, b);
  EXPECT_EQ(std::hash<FramingTrack>{}(FramingTrack{a}), std::hash<FramingTrack>{}(FramingTrack{b}));
  b.background = BackgroundStyle::gradient("#0f172a", "#334155");
  EXPECT_NE(a, b);
  EXPECT_NE(std::hash<FramingStyle>{}(a), std::hash<FramingStyle>{}(b));
}

}  // namespace framing_style_test
}  // namespace zividadaz
