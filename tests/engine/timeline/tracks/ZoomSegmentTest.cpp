#include "engine/timeline/tracks/ZoomSegment.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "tests/support/JsonDecoding.h"

namespace zividadaz {
namespace zoom_segment_test {

using testing::decodeFailure;
using testing::decodeJson;
using testing::roundTrip;

const Uuid kId = *Uuid::parse("6F1C2B7E-0D3A-4C55-9E21-5A7B3C9D0E11");

ZoomSegment segment(double start, double end, double scale) {
  return ZoomSegment::make({.id = kId,
                            .startTime = start,
                            .endTime = end,
                            .focus = Vec2{2, -1},
                            .scale = scale,
                            .enabled = false,
                            .mode = ZoomMode::manual,
                            .transitionStyle = ZoomTransitionStyle::snappy});
}

TEST(ZoomSegmentTest, MakeKeepsTheEndAfterTheStartAndTheScaleAtLeastOne) {
  struct Case {
    double start, end, scale, expectedEnd, expectedScale;
  };
  const Case cases[] = {
      {1, 3, 2, 3, 2}, {4, 2, 0.5, 4, 1}, {4, 4, 1, 4, 1}, {-2, -5, std::nan(""), -2, 1}, {0, 1, 0.99, 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.start << " " << c.end << " " << c.scale);
    const ZoomSegment made = segment(c.start, c.end, c.scale);
    EXPECT_EQ(made.startTime, c.start);
    EXPECT_EQ(made.endTime, c.expectedEnd);
    EXPECT_EQ(made.scale, c.expectedScale);
    // The rest is stored as given, the focus included (it may be in pixels).
    EXPECT_EQ(made.focus, (Vec2{2, -1}));
    EXPECT_FALSE(made.enabled);
    EXPECT_EQ(made.mode, ZoomMode::manual);
    EXPECT_EQ(made.transitionStyle, ZoomTransitionStyle::snappy);
  }
}

TEST(ZoomSegmentTest, DecodingAnEmptyObjectGivesTheDefaults) {
  const auto first = decodeJson<ZoomSegment>("{}");
  EXPECT_FALSE(first.id.isNil());
  EXPECT_EQ(first.startTime, 0);
  EXPECT_EQ(first.endTime, 0);
  EXPECT_EQ(first.focus, Vec2::zero());
  EXPECT_EQ(first.scale, 1);
  EXPECT_TRUE(first.enabled);
  EXPECT_EQ(first.mode, ZoomMode::auto_);
  EXPECT_EQ(first.transitionStyle, ZoomTransitionStyle::smooth);
  EXPECT_NE(decodeJson<ZoomSegment>("{}").id, first.id);

  // A null counts as missing.
  const auto nulls = decodeJson<ZoomSegment>(R"({"id": null, "scale": null, "mode": null, "focus": null})");
  EXPECT_FALSE(nulls.id.isNil());
  EXPECT_EQ(nulls.scale, 1);
  EXPECT_EQ(nulls.mode, ZoomMode::auto_);
}

TEST(ZoomSegmentTest, DecodingClampsAsMakeDoes) {
  const auto decoded = decodeJson<ZoomSegment>(R"({"startTime": 4, "endTime": 2, "scale": 0.5})");
  EXPECT_EQ(decoded.startTime, 4);
  EXPECT_EQ(decoded.endTime, 4);
  EXPECT_EQ(decoded.scale, 1);
  EXPECT_EQ(decodeJson<ZoomSegment>(R"({"startTime": 3})").endTime, 3);
}

TEST(ZoomSegmentTest, RoundTripsAndReadsLowerCaseIds) {
  const ZoomSegment original = segment(1.25, 3.5, 2.5);
  EXPECT_EQ(roundTrip(original), original);

  const Json json = original;
  EXPECT_EQ(json.at("id"), "6F1C2B7E-0D3A-4C55-9E21-5A7B3C9D0E11");
  EXPECT_EQ(json.at("mode"), "manual");
  EXPECT_EQ(json.at("transitionStyle"), "snappy");
  EXPECT_EQ(json.at("focus"), (Json{{"x", 2.0}, {"y", -1.0}}));
  EXPECT_EQ(json.size(), 8u);

  EXPECT_EQ(decodeJson<ZoomSegment>(R"({"id": "6f1c2b7e-0d3a-4c55-9e21-5a7b3c9d0e11"})").id, kId);
  EXPECT_EQ(decodeJson<ZoomSegment>(R"({"mode": "auto"})").mode, ZoomMode::auto_);
}

TEST(ZoomSegmentTest, BadValuesFailTheDecode) {
  const testing::DecodeFailureCase cases[] = {
      {R"({"mode": "zoomy"})", JsonDecodeErrorCase::dataCorrupted, "mode"},
      {R"({"transitionStyle": "Smooth"})", JsonDecodeErrorCase::dataCorrupted, "transitionStyle"},
      {R"({"id": "not-an-id"})", JsonDecodeErrorCase::dataCorrupted, "id"},
      {R"({"enabled": 1})", JsonDecodeErrorCase::typeMismatch, "enabled"},
      {R"({"startTime": "1"})", JsonDecodeErrorCase::typeMismatch, "startTime"},
      {R"({"focus": {"x": 1}})", JsonDecodeErrorCase::keyNotFound, "focus.y"},
      {R"([])", JsonDecodeErrorCase::typeMismatch, ""},
  };
  testing::expectDecodeFailures<ZoomSegment>(cases);
}

TEST(ZoomSegmentTest, EqualityAndHashCoverEveryField) {
  const ZoomSegment base = segment(0, 2, 2);
  ZoomSegment negativeZero = base;
  negativeZero.startTime = -0.0;
  EXPECT_EQ(negativeZero, base);
  EXPECT_EQ(std::hash<ZoomSegment>{}(negativeZero), std::hash<ZoomSegment>{}(base));

  ZoomSegment otherStyle = base;
  otherStyle.transitionStyle = ZoomTransitionStyle::gentle;
  EXPECT_NE(otherStyle, base);
  EXPECT_NE(std::hash<ZoomSegment>{}(otherStyle), std::hash<ZoomSegment>{}(base));
  ZoomSegment otherMode = base;
  otherMode.mode = ZoomMode::auto_;
  EXPECT_NE(std::hash<ZoomSegment>{}(otherMode), std::hash<ZoomSegment>{}(base));
}

}  // namespace zoom_segment_test
}  // namespace zividadaz
