#include "engine/timeline/styles/CursorStyle.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/JsonDecoding.h"

namespace zividadaz {
namespace cursor_style_test {

using testing::decodeJson;
using testing::expectDecodeFailures;
using testing::roundTrip;

// A style with no field at its read default, so a key or raw string mixed up anywhere shows.
CursorStyle unusualStyle() {
  return CursorStyle::make({
      .sizeMultiplier = 2.0,
      .smoothing = CursorSmoothingPreset::high,
      .hideWhenIdle = false,
      .clickHighlightStyle = ClickHighlightStyle::halo,
      .idleHideAfterSeconds = 3.0,
      .bodyStyle = CursorBodyStyle::touch,
      .shakeReduction = 0.5,
      .glyphStabilizationSeconds = 0.7,
      .endBehavior = CursorEndBehavior::loopTail,
      .endLoopDurationSeconds = 0.9,
      .hideDuringZoomSegments = true,
      .glyphSelectionMode = CursorGlyphSelectionMode::manual,
      .selectedGlyph = CursorGlyphKind::resizeDiagonalNWSE,
      .clickHighlightDurationSeconds = 0.6,
      .clickHighlightIntensity = 0.4,
      .trailStyle = CursorTrailStyle::dynamic,
      .trailLengthSeconds = 1.1,
      .trailIntensity = 0.3,
      .idleFadeDurationSeconds = 0.75,
  });
}

TEST(CursorStyleTest, EmptyObjectReadsAsTheReadDefaults) {
  const CursorStyle expected{
      .sizeMultiplier = 1.4,
      .smoothing = CursorSmoothingPreset::medium,
      .hideWhenIdle = true,
      .clickHighlightStyle = ClickHighlightStyle::ring,
      .idleHideAfterSeconds = 1.2,
      .bodyStyle = CursorBodyStyle::pointer,
      .shakeReduction = 0,
      .glyphStabilizationSeconds = 0,
      .endBehavior = CursorEndBehavior::natural,
      .endLoopDurationSeconds = 0.45,
      .hideDuringZoomSegments = false,
      .glyphSelectionMode = CursorGlyphSelectionMode::automatic,
      .selectedGlyph = CursorGlyphKind::arrow,
      .clickHighlightDurationSeconds = 0.28,
      .clickHighlightIntensity = 0.95,
      .trailStyle = CursorTrailStyle::subtle,
      .trailLengthSeconds = 0.45,
      .trailIntensity = 0.65,
      .idleFadeDurationSeconds = 0.28,
  };
  EXPECT_EQ(decodeJson<CursorStyle>("{}"), expected);
  EXPECT_EQ(CursorStyle::readDefaults(), expected);
  EXPECT_EQ(decodeJson<CursorStyle>(R"({"smoothing": null, "sizeMultiplier": null})"), expected);
}

TEST(CursorStyleTest, ReadClampsEveryNumber) {
  const auto style = decodeJson<CursorStyle>(
      R"({"sizeMultiplier": 5, "idleHideAfterSeconds": 0, "endLoopDurationSeconds": 0,
          "clickHighlightDurationSeconds": 3, "trailLengthSeconds": -1, "idleFadeDurationSeconds": 0,
          "shakeReduction": 4, "glyphStabilizationSeconds": 2, "clickHighlightIntensity": -1, "trailIntensity": 7})");
  EXPECT_EQ(style.sizeMultiplier, 2.5);
  EXPECT_EQ(style.idleHideAfterSeconds, 0.2);
  EXPECT_EQ(style.endLoopDurationSeconds, 0.12);
  EXPECT_EQ(style.clickHighlightDurationSeconds, 1.2);
  EXPECT_EQ(style.trailLengthSeconds, 0);
  EXPECT_EQ(style.idleFadeDurationSeconds, 0.05);
  EXPECT_EQ(style.shakeReduction, 1);
  EXPECT_EQ(style.glyphStabilizationSeconds, 1.2);
  EXPECT_EQ(style.clickHighlightIntensity, 0);
  EXPECT_EQ(style.trailIntensity, 1);
}

TEST(CursorStyleTest, WrongTypesAndUnknownStringsFail) {
  expectDecodeFailures<CursorStyle>({
      {R"({"smoothing": "extreme"})", JsonDecodeErrorCase::dataCorrupted, "smoothing"},
      {R"({"smoothing": "Medium"})", JsonDecodeErrorCase::dataCorrupted, "smoothing"},
      {R"({"hideWhenIdle": "yes"})", JsonDecodeErrorCase::typeMismatch, "hideWhenIdle"},
      {R"({"sizeMultiplier": "2"})", JsonDecodeErrorCase::typeMismatch, "sizeMultiplier"},
      {R"({"selectedGlyph": "Arrow"})", JsonDecodeErrorCase::dataCorrupted, "selectedGlyph"},
      {R"({"endBehavior": "loop"})", JsonDecodeErrorCase::dataCorrupted, "endBehavior"},
      {R"([])", JsonDecodeErrorCase::typeMismatch, ""},
      // Keys are read in field order, whatever their order in the text.
      {R"({"trailStyle": "long", "smoothing": "extreme"})", JsonDecodeErrorCase::dataCorrupted, "smoothing"},
  });
}

TEST(CursorStyleTest, TrackRequiresStyleButStyleKeysAreOptional) {
  EXPECT_EQ(decodeJson<CursorTrack>(R"({"style": {}})").style, CursorStyle::readDefaults());
  expectDecodeFailures<CursorTrack>({
      {"{}", JsonDecodeErrorCase::keyNotFound, "style"},
      {R"({"style": null})", JsonDecodeErrorCase::valueNotFound, "style"},
      {R"({"style": {"trailStyle": "long"}})", JsonDecodeErrorCase::dataCorrupted, "style.trailStyle"},
  });
}

TEST(CursorStyleTest, WritesAllKeysWithRawStringsAndReadsBackEqual) {
  const CursorStyle style = unusualStyle();
  const Json expected = parseJsonText(R"({
      "sizeMultiplier": 2.0, "smoothing": "high", "hideWhenIdle": false, "clickHighlightStyle": "halo",
      "idleHideAfterSeconds": 3.0, "bodyStyle": "touch", "shakeReduction": 0.5,
      "glyphStabilizationSeconds": 0.7, "endBehavior": "loopTail", "endLoopDurationSeconds": 0.9,
      "hideDuringZoomSegments": true, "glyphSelectionMode": "manual", "selectedGlyph": "resizeDiagonalNWSE",
      "clickHighlightDurationSeconds": 0.6, "clickHighlightIntensity": 0.4, "trailStyle": "dynamic",
      "trailLengthSeconds": 1.1, "trailIntensity": 0.3, "idleFadeDurationSeconds": 0.75})");
  EXPECT_EQ(Json(style), expected);
  EXPECT_EQ(roundTrip(style), style);
  EXPECT_EQ(roundTrip(CursorTrack{style}).style, style);
}

TEST(CursorStyleTest, MakeClampsAtBothEndsAndKeepsTheBounds) {
  // Each number passed in every slot at once, so every clamp sees it.
  const auto clamped = [](double v) {
    return CursorStyle::make({
        .sizeMultiplier = v,
        .smoothing = CursorSmoothingPreset::off,
        .hideWhenIdle = true,
        .clickHighlightStyle = ClickHighlightStyle::none,
        .idleHideAfterSeconds = v,
        .bodyStyle = CursorBodyStyle::pointer,
        .shakeReduction = v,
        .glyphStabilizationSeconds = v,
        .endBehavior = CursorEndBehavior::natural,
        .endLoopDurationSeconds = v,
        .hideDuringZoomSegments = false,
        .glyphSelectionMode = CursorGlyphSelectionMode::automatic,
        .selectedGlyph = CursorGlyphKind::arrow,
        .clickHighlightDurationSeconds = v,
        .clickHighlightIntensity = v,
        .trailStyle = CursorTrailStyle::none,
        .trailLengthSeconds = v,
        .trailIntensity = v,
        .idleFadeDurationSeconds = v,
    });
  };
  const CursorStyle low = clamped(-0.3);
  EXPECT_EQ(low.sizeMultiplier, 1);
  EXPECT_EQ(low.idleHideAfterSeconds, 0.2);
  EXPECT_EQ(low.shakeReduction, 0);
  EXPECT_EQ(low.glyphStabilizationSeconds, 0);
  EXPECT_EQ(low.endLoopDurationSeconds, 0.12);
  EXPECT_EQ(low.clickHighlightDurationSeconds, 0.08);
  EXPECT_EQ(low.clickHighlightIntensity, 0);
  EXPECT_EQ(low.trailLengthSeconds, 0);
  EXPECT_EQ(low.trailIntensity, 0);
  EXPECT_EQ(low.idleFadeDurationSeconds, 0.05);

  const CursorStyle high = clamped(9);
  EXPECT_EQ(high.sizeMultiplier, 2.5);
  EXPECT_EQ(high.idleHideAfterSeconds, 9);  // no upper bound
  EXPECT_EQ(high.shakeReduction, 1);
  EXPECT_EQ(high.glyphStabilizationSeconds, 1.2);
  EXPECT_EQ(high.endLoopDurationSeconds, 1.2);
  EXPECT_EQ(high.clickHighlightDurationSeconds, 1.2);
  EXPECT_EQ(high.clickHighlightIntensity, 1);
  EXPECT_EQ(high.trailLengthSeconds, 1.2);
  EXPECT_EQ(high.trailIntensity, 1);
  EXPECT_EQ(high.idleFadeDurationSeconds, 1);

  EXPECT_EQ(clamped(0.5).sizeMultiplier, 1);
  EXPECT_EQ(clamped(0.2).idleHideAfterSeconds, 0.2);
  EXPECT_EQ(clamped(2.5).sizeMultiplier, 2.5);
  // The idle delay is the one clamp that replaces a NaN.
  EXPECT_EQ(clamped(std::nan("")).idleHideAfterSeconds, 0.2);
}

TEST(CursorStyleTest, FieldWritesDoNotClampButTheNextReadDoes) {
  CursorStyle style = CursorStyle::readDefaults();
  style.sizeMultiplier = 9;
  EXPECT_EQ(style.sizeMultiplier, 9);
  EXPECT_EQ(roundTrip(style).sizeMultiplier, 2.5);
}

TEST(CursorStyleTest, EqualStylesHashAlikeAndEveryFieldCounts) {
  CursorStyle a = unusualStyle();
  CursorStyle b = unusualStyle();
  a.shakeReduction = 0.0;
  b.shakeReduction = -0.0;
  EXPECT_EQ(a, b);
  EXPECT_EQ(std::hash<CursorStyle>{}(a), std::hash<CursorStyle>{}(b));
  EXPECT_EQ(std::hash<CursorTrack>{}(CursorTrack{a}), std::hash<CursorTrack>{}(CursorTrack{b}));
  b.selectedGlyph = CursorGlyphKind::arrow;
  EXPECT_NE(a, b);
  EXPECT_NE(std::hash<CursorStyle>{}(a), std::hash<CursorStyle>{}(b));
}

TEST(CursorStyleTest, SmoothingFactorsAndGlyphStrings) {
  EXPECT_EQ(alpha(CursorSmoothingPreset::off), 1.0);
  EXPECT_EQ(alpha(CursorSmoothingPreset::low), 0.55);
  EXPECT_EQ(alpha(CursorSmoothingPreset::medium), 0.35);
  EXPECT_EQ(alpha(CursorSmoothingPreset::high), 0.2);

  EXPECT_EQ(fromRaw<CursorGlyphKind>("resizeDiagonalNWSE"), CursorGlyphKind::resizeDiagonalNWSE);
  EXPECT_EQ(caseIndex(CursorGlyphKind::resizeDiagonalNWSE), 14u);
  EXPECT_EQ(allCases<CursorGlyphKind>().size(), 16u);
  EXPECT_EQ(fromRaw<CursorGlyphKind>("ResizeDiagonalNWSE"), std::nullopt);
  for (const CursorGlyphKind kind : allCases<CursorGlyphKind>()) {
    EXPECT_EQ(fromRaw<CursorGlyphKind>(rawValue(kind)), kind);
  }
}

}  // namespace cursor_style_test
}  // namespace zividadaz
