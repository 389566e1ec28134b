#include "engine/timeline/tracks/AnnotationTrack.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "tests/support/JsonDecoding.h"
#include "tests/support/TestUuids.h"

namespace zividadaz {
namespace annotation_track_test {

using testing::decodeJson;
using testing::expectDecodeFailures;
using testing::roundTrip;
using testing::uuidNumbered;

const AnnotationStyle kStyle = AnnotationStyle::make({
    .textColorHex = "#FFFFFF",
    .fillColorHex = "#111827",
    .strokeColorHex = "#F59E0B",
    .fontSize = 24,
    .fontWeight = AnnotationFontWeight::semibold,
    .textAlignment = AnnotationTextAlignment::center,
    .borderRadius = 12,
    .strokeWidth = 2,
    .shadowOpacity = 0.3,
});

AnnotationRegion region(double start, double end, std::int64_t zIndex = 0, Uuid id = uuidNumbered(1)) {
  return AnnotationRegion::make({
      .id = id,
      .startTime = start,
      .endTime = end,
      .type = AnnotationType::text,
      .content = "Click here",
      .imagePath = std::nullopt,
      .position = {0.2, 0.3},
      .size = {0.3, 0.2},
      .style = kStyle,
      .zIndex = zIndex,
      .figure = std::nullopt,
  });
}

AnnotationRegion placed(Vec2 position, Size2D size) {
  return AnnotationRegion::make({
      .id = uuidNumbered(1),
      .startTime = 0,
      .endTime = 1,
      .type = AnnotationType::figure,
      .content = "",
      .imagePath = std::nullopt,
      .position = position,
      .size = size,
      .style = kStyle,
      .zIndex = 0,
      .figure = AnnotationFigureData{AnnotationFigureShape::arrow, AnnotationArrowDirection::up},
  });
}

AnnotationRegion withImagePath(std::optional<std::string_view> path) {
  return AnnotationRegion::make({
      .id = uuidNumbered(1),
      .startTime = 0,
      .endTime = 1,
      .type = AnnotationType::image,
      .content = " kept as is ",
      .imagePath = path,
      .position = {0.5, 0.5},
      .size = {0.3, 0.2},
      .style = kStyle,
      .zIndex = 0,
      .figure = std::nullopt,
  });
}

TEST(AnnotationTrackTest, StyleMakeClampsTheFourNumbers) {
  const AnnotationStyle low = AnnotationStyle::make({
      .textColorHex = "a",
      .fillColorHex = "b",
      .strokeColorHex = "c",
      .fontSize = 8,
      .fontWeight = AnnotationFontWeight::bold,
      .textAlignment = AnnotationTextAlignment::trailing,
      .borderRadius = -2,
      .strokeWidth = 0.5,
      .shadowOpacity = -1,
  });
  EXPECT_EQ(low, (AnnotationStyle{"a", "b", "c", 12, AnnotationFontWeight::bold, AnnotationTextAlignment::trailing, 0,
                                  1, 0}));
  const AnnotationStyle high = AnnotationStyle::make({
      .textColorHex = "a",
      .fillColorHex = "b",
      .strokeColorHex = "c",
      .fontSize = 200,
      .fontWeight = AnnotationFontWeight::regular,
      .textAlignment = AnnotationTextAlignment::leading,
      .borderRadius = 60,
      .strokeWidth = 20,
      .shadowOpacity = 1.5,
  });
  EXPECT_EQ(high.fontSize, 96);
  EXPECT_EQ(high.borderRadius, 48);
  EXPECT_EQ(high.strokeWidth, 18);
  EXPECT_EQ(high.shadowOpacity, 1);
}

TEST(AnnotationTrackTest, RegionTimesAreSanitisedAndVisibilityIncludesBothEnds) {
  struct Case {
    double start, end;
    double expectedStart, expectedEnd;
  };
  const double nan = std::nan("");
  const double inf = std::numeric_limits<double>::infinity();
  const Case cases[] = {
      {-1, 3, 0, 3}, {5, 2, 5, 5}, {nan, 2, 0, 2}, {1, nan, 1, 1}, {inf, inf, 0, 0}, {2, 2, 2, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.start << " " << c.end);
    const AnnotationRegion r = region(c.start, c.end);
    EXPECT_EQ(r.startTime, c.expectedStart);
    EXPECT_EQ(r.endTime, c.expectedEnd);
  }
  const AnnotationRegion point = region(5, 2);
  EXPECT_EQ(point.duration(), 0);
  EXPECT_TRUE(point.isVisible(5));
  EXPECT_FALSE(point.isVisible(5.001));
  EXPECT_FALSE(point.isVisible(4.999));
}

TEST(AnnotationTrackTest, ImagePathIsTrimmedAndBlankMeansAbsent) {
  EXPECT_EQ(withImagePath("  Assets/annotation.png\n").imagePath, "Assets/annotation.png");
  EXPECT_EQ(withImagePath(" \t\n ").imagePath, std::nullopt);
  EXPECT_EQ(withImagePath(std::nullopt).imagePath, std::nullopt);
  EXPECT_EQ(withImagePath("/abs/a.png").content, " kept as is ");
}

TEST(AnnotationTrackTest, PositionSizeAndStackingAreClamped) {
  const double nan = std::nan("");
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(placed({1.2, -0.3}, {0.3, 0.2}).position, (Vec2{0.95, 0}));
  EXPECT_EQ(placed({nan, 0.5}, {0.3, 0.2}).position, (Vec2{0.35, 0.5}));
  EXPECT_EQ(placed({0.5, -inf}, {0.3, 0.2}).position, (Vec2{0.5, 0.35}));
  EXPECT_EQ(placed({0, 0}, {0, 2}).size, (Size2D{0.05, 1}));
  EXPECT_EQ(placed({0, 0}, {inf, nan}).size, (Size2D{0.3, 0.2}));
  EXPECT_EQ(region(0, 1, -4).zIndex, 0);
  EXPECT_EQ(region(0, 1, 7).zIndex, 7);
}

TEST(AnnotationTrackTest, TrackSortsByStackingThenStartThenIdText) {
  const AnnotationRegion top = region(0, 1, 2, uuidNumbered(1));
  const AnnotationRegion late = region(4, 5, 0, uuidNumbered(2));
  const AnnotationRegion early = region(1, 2, 0, uuidNumbered(3));
  // Same stacking and start: the id text decides ("...0A" before "...0B").
  const AnnotationRegion tieB = region(1, 2, 0, uuidNumbered(0x0B));
  const AnnotationRegion tieA = region(1, 2, 0, uuidNumbered(0x0A));
  const AnnotationTrack track = AnnotationTrack::make({top, late, tieB, early, tieA});
  EXPECT_EQ(track.regions, (std::vector{early, tieA, tieB, late, top}));
}

TEST(AnnotationTrackTest, StackingBeyondThirtyTwoBitsIsKeptEndToEnd) {
  constexpr std::int64_t kHigh = std::int64_t{5} << 32;  // 21474836480: its low 32 bits are 0
  const AnnotationRegion high = region(0, 1, kHigh, uuidNumbered(1));
  EXPECT_EQ(high.zIndex, kHigh);
  const AnnotationRegion low = region(0, 1, 1, uuidNumbered(2));
  EXPECT_EQ(AnnotationTrack::make({high, low}).regions, (std::vector{low, high}));

  const Json written = high;
  EXPECT_EQ(writeJsonText(written["zIndex"]), "21474836480");
  EXPECT_EQ(roundTrip(high), high);
  Json largest = written;
  largest["zIndex"] = std::numeric_limits<std::int64_t>::max();
  EXPECT_EQ(decodeJson<AnnotationRegion>(largest.dump()).zIndex, std::numeric_limits<std::int64_t>::max());
}

TEST(AnnotationTrackTest, TrackOrderSurvivesAStartWrittenAsNaN) {
  AnnotationRegion broken = region(0, 1, 0, uuidNumbered(9));
  broken.startTime = std::nan("");
  const AnnotationRegion a = region(3, 4, 0, uuidNumbered(1));
  const AnnotationRegion b = region(1, 2, 0, uuidNumbered(2));
  const AnnotationTrack track = AnnotationTrack::make({broken, a, b});
  ASSERT_EQ(track.regions.size(), 3u);
  EXPECT_EQ(track.regions[0], b);
  EXPECT_EQ(track.regions[1], a);
  EXPECT_EQ(track.regions[2].id, broken.id);
}

TEST(AnnotationTrackTest, OptionalMembersAreLeftOutAndReadBackAbsent) {
  const AnnotationRegion plain = region(1, 2);
  const Json json = plain;
  EXPECT_FALSE(json.contains("imagePath"));
  EXPECT_FALSE(json.contains("figure"));
  EXPECT_EQ(json["id"], "00000000-0000-0000-0000-000000000001");
  EXPECT_EQ(json["style"]["fontWeight"], "semibold");
  EXPECT_EQ(roundTrip(plain), plain);

  AnnotationRegion full = placed({0.1, 0.2}, {0.4, 0.5});
  full.imagePath = "Assets/a.png";
  full.figure = AnnotationFigureData{AnnotationFigureShape::circle, AnnotationArrowDirection::downLeft};
  EXPECT_EQ(Json(full)["figure"], parseJsonText(R"({"shape": "circle", "direction": "downLeft"})"));
  EXPECT_EQ(roundTrip(AnnotationTrack{{full, plain}}).regions, (std::vector{full, plain}));
}

TEST(AnnotationTrackTest, ReadKeepsStoredOrderAndValues) {
  AnnotationRegion loud = region(3, 4, 5, uuidNumbered(1));
  loud.startTime = -2;
  loud.style.fontSize = 500;
  loud.position = {2, 2};
  const AnnotationRegion quiet = region(0, 1, 0, uuidNumbered(2));
  const AnnotationTrack stored{{loud, quiet}};
  const auto read = decodeJson<AnnotationTrack>(writeJsonText(Json(stored)));
  EXPECT_EQ(read, stored);
  const auto nullOptionals = parseJsonText(R"({"imagePath": null, "figure": null})");
  Json json = quiet;
  json.update(nullOptionals);
  EXPECT_EQ(decodeJson<AnnotationRegion>(json.dump()), quiet);
}

TEST(AnnotationTrackTest, MalformedRegionsFailTheTrackWithTheirPath) {
  Json missingFontSize = Json(AnnotationTrack{{region(0, 1), region(1, 2)}});
  missingFontSize["regions"][1]["style"].erase("fontSize");
  Json badDirection = Json(AnnotationTrack{{placed({0, 0}, {0.3, 0.3})}});
  badDirection["regions"][0]["figure"]["direction"] = "up-left";
  Json capitalDirection = badDirection;
  capitalDirection["regions"][0]["figure"]["direction"] = "UpLeft";
  Json missingContent = Json(AnnotationTrack{{region(0, 1)}});
  missingContent["regions"][0].erase("content");
  Json fractionalZ = Json(AnnotationTrack{{region(0, 1)}});
  fractionalZ["regions"][0]["zIndex"] = 1.5;

  const std::string texts[] = {missingFontSize.dump(), badDirection.dump(), capitalDirection.dump(),
                               missingContent.dump(), fractionalZ.dump()};
  expectDecodeFailures<AnnotationTrack>({
      {"{}", JsonDecodeErrorCase::keyNotFound, "regions"},
      {texts[0].c_str(), JsonDecodeErrorCase::keyNotFound, "regions[1].style.fontSize"},
      {texts[1].c_str(), JsonDecodeErrorCase::dataCorrupted, "regions[0].figure.direction"},
      {texts[2].c_str(), JsonDecodeErrorCase::dataCorrupted, "regions[0].figure.direction"},
      {texts[3].c_str(), JsonDecodeErrorCase::keyNotFound, "regions[0].content"},
      {texts[4].c_str(), JsonDecodeErrorCase::dataCorrupted, "regions[0].zIndex"},
  });
  Json upLeft = badDirection;
  upLeft["regions"][0]["figure"]["direction"] = "upLeft";
  EXPECT_EQ(decodeJson<AnnotationTrack>(upLeft.dump()).regions[0].figure->direction, AnnotationArrowDirection::upLeft);
}

TEST(AnnotationTrackTest, EqualRegionsHashAlike) {
  const std::hash<AnnotationTrack> hash;
  const AnnotationTrack a{{region(0, 1), placed({0.1, 0.1}, {0.2, 0.2})}};
  AnnotationTrack b = a;
  EXPECT_EQ(hash(a), hash(b));
  b.regions[1].figure->direction = AnnotationArrowDirection::down;
  EXPECT_NE(a, b);
  EXPECT_NE(hash(a), hash(b));
}

}  // namespace annotation_track_test
}  // namespace zividadaz
