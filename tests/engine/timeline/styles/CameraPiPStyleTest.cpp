#include "engine/timeline/styles/CameraPiPStyle.h"

#include <gtest/gtest.h>

#include "tests/support/JsonDecoding.h"

namespace zividadaz {
namespace camera_pi_p_style_test {

using testing::decodeJson;
using testing::expectDecodeFailures;
using testing::roundTrip;

const CameraPiPStyle kReadDefaults{
    .enabled = false,
    .anchor = CameraPiPAnchor::bottomRight,
    .widthFraction = 0.24,
    .marginFraction = 0.04,
    .cornerRadiusFraction = 0.07,
    .shadowOpacity = 0.28,
    .borderOpacity = 0.25,
    .borderWidth = 2,
    .shape = CameraPiPShape::roundedRect,
    .layoutMode = CameraPiPLayoutMode::fixed,
    .focusReactionStrength = 0.7,
    .backgroundTreatment = CameraPiPBackgroundTreatment::none,
};

CameraPiPStyle withNumbers(double width, double margin, double corner, double shadow, double borderOpacity,
                           double borderWidth, double focus) {
  return CameraPiPStyle::make({
      .enabled = true,
      .anchor = CameraPiPAnchor::topLeft,
      .widthFraction = width,
      .marginFraction = margin,
      .cornerRadiusFraction = corner,
      .shadowOpacity = shadow,
      .borderOpacity = borderOpacity,
      .borderWidth = borderWidth,
      .shape = CameraPiPShape::circle,
      .layoutMode = CameraPiPLayoutMode::focusAware,
      .focusReactionStrength = focus,
      .backgroundTreatment = CameraPiPBackgroundTreatment::glow,
  });
}

TEST(CameraPiPStyleTest, MakeClampsTheSevenNumbers) {
  const CameraPiPStyle high = withNumbers(0.05, 0, 0.7, 1.5, 2, 12, 1.5);
  EXPECT_EQ(high.widthFraction, 0.1);
  EXPECT_EQ(high.marginFraction, 0.01);
  EXPECT_EQ(high.cornerRadiusFraction, 0.5);
  EXPECT_EQ(high.shadowOpacity, 1);
  EXPECT_EQ(high.borderOpacity, 1);
  EXPECT_EQ(high.borderWidth, 10);
  EXPECT_EQ(high.focusReactionStrength, 1);

  const CameraPiPStyle low = withNumbers(0.9, 0.5, -1, -1, -1, -3, -1);
  EXPECT_EQ(low.widthFraction, 0.45);
  EXPECT_EQ(low.marginFraction, 0.2);
  EXPECT_EQ(low.cornerRadiusFraction, 0);
  EXPECT_EQ(low.shadowOpacity, 0);
  EXPECT_EQ(low.borderOpacity, 0);
  EXPECT_EQ(low.borderWidth, 0);
  EXPECT_EQ(low.focusReactionStrength, 0);

  const CameraPiPStyle bounds = withNumbers(0.45, 0.2, 0.5, 1, 1, 10, 1);
  EXPECT_EQ(bounds.widthFraction, 0.45);
  EXPECT_EQ(bounds.marginFraction, 0.2);
  EXPECT_EQ(bounds.borderWidth, 10);
}

TEST(CameraPiPStyleTest, EmptyObjectReadsAsTheReadDefaultsAndWritesAllTwelveKeys) {
  const auto style = decodeJson<CameraPiPStyle>("{}");
  EXPECT_EQ(style, kReadDefaults);
  EXPECT_EQ(CameraPiPStyle::readDefaults(), kReadDefaults);
  EXPECT_EQ(Json(style), parseJsonText(R"({
      "enabled": false, "anchor": "bottomRight", "widthFraction": 0.24, "marginFraction": 0.04,
      "cornerRadiusFraction": 0.07, "shadowOpacity": 0.28, "borderOpacity": 0.25, "borderWidth": 2,
      "shape": "roundedRect", "layoutMode": "fixed", "focusReactionStrength": 0.7,
      "backgroundTreatment": "none"})"));
  const CameraPiPStyle unusual = withNumbers(0.3, 0.05, 0.2, 0.5, 0.6, 4, 0.9);
  EXPECT_EQ(roundTrip(unusual), unusual);
  EXPECT_EQ(roundTrip(CameraPiPTrack{unusual}).style, unusual);
}

TEST(CameraPiPStyleTest, ReadFillsMissingOrNullKeysAndClamps) {
  EXPECT_EQ(decodeJson<CameraPiPStyle>(R"({"widthFraction": 0.9})").widthFraction, 0.45);
  EXPECT_EQ(decodeJson<CameraPiPStyle>(R"({"borderWidth": -1})").borderWidth, 0);
  EXPECT_EQ(decodeJson<CameraPiPStyle>(R"({"enabled": null, "layoutMode": null})"), kReadDefaults);
  const auto partial = decodeJson<CameraPiPStyle>(R"({"enabled": true, "shape": "circle", "extra": 1})");
  EXPECT_TRUE(partial.enabled);
  EXPECT_EQ(partial.shape, CameraPiPShape::circle);
  EXPECT_EQ(partial.layoutMode, CameraPiPLayoutMode::fixed);
}

TEST(CameraPiPStyleTest, WrongTypesUnknownStringsAndAMissingTrackStyleFail) {
  EXPECT_EQ(decodeJson<CameraPiPTrack>(R"({"style": {}})").style, kReadDefaults);
  expectDecodeFailures<CameraPiPTrack>({
      {"{}", JsonDecodeErrorCase::keyNotFound, "style"},
      {R"({"style": {"shape": "square"}})", JsonDecodeErrorCase::dataCorrupted, "style.shape"},
      {R"({"style": {"anchor": "center"}})", JsonDecodeErrorCase::dataCorrupted, "style.anchor"},
      {R"({"style": {"enabled": 1}})", JsonDecodeErrorCase::typeMismatch, "style.enabled"},
      {R"({"style": {"borderWidth": "2"}})", JsonDecodeErrorCase::typeMismatch, "style.borderWidth"},
  });
}

TEST(CameraPiPStyleTest, EqualStylesHashAlike) {
  const std::hash<CameraPiPStyle> hash;
  CameraPiPStyle a = kReadDefaults;
  CameraPiPStyle b = kReadDefaults;
  b.cornerRadiusFraction = 0.07;
  EXPECT_EQ(hash(a), hash(b));
  EXPECT_EQ(std::hash<CameraPiPTrack>{}(CameraPiPTrack{a}), std::hash<CameraPiPTrack>{}(CameraPiPTrack{b}));
  b.backgroundTreatment = CameraPiPBackgroundTreatment::plate;
  EXPECT_NE(a, b);
  EXPECT_NE(hash(a), hash(b));
}

}  // namespace camera_pi_p_style_test
}  // namespace zividadaz
