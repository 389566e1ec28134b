#include "engine/planning/AutoZoomGenerator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <ostream>
#include <vector>

#include "tests/support/EventFixtures.h"

namespace zividadaz {
namespace auto_zoom_generator_test {

using testing::mouseClick;
using testing::mouseMove;

const AutoZoomGenerator kGenerator;
const AutoZoomConfig kConfig = AutoZoomConfig::make(
    {.clusterWindowSeconds = 1.0, .preRollSeconds = 0.25, .postRollSeconds = 1.0, .targetScale = 1.9});
constexpr double kNoEnd = std::numeric_limits<double>::infinity();

MouseEvent drag(double time) {
  MouseEvent event = mouseMove(time, 0.9, 0.9);
  event.kind = MouseEventKind::dragged;
  return event;
}

std::vector<ZoomSegment> generate(std::vector<MouseEvent> mouseEvents, const AutoZoomConfig& config = kConfig,
                                  double movieSeconds = kNoEnd) {
  return kGenerator.generate(EventTimeline::make(std::move(mouseEvents), {}, {}), config, movieSeconds);
}

struct Span {
  double start, end;
  friend bool operator==(const Span&, const Span&) = default;
};

std::vector<Span> spans(const std::vector<ZoomSegment>& segments) {
  std::vector<Span> result;
  for (const auto& s : segments) result.push_back({s.startTime, s.endTime});
  return result;
}

void PrintTo(const Span& span, std::ostream* out) { *out << span.start << "-" << span.end; }

TEST(AutoZoomGeneratorTest, WithoutClicksThereIsNothingToZoom) {
  EXPECT_TRUE(generate({}).empty());
  EXPECT_TRUE(generate({mouseMove(1), drag(2), mouseMove(3)}).empty());
}

TEST(AutoZoomGeneratorTest, ClicksWithinTheWindowOfTheirPredecessorFormOneSegment) {
  const auto segments = generate({mouseClick(0.0, 0, 0.1, 0.2), mouseMove(0.5, 0.9, 0.9), mouseClick(0.9, 1, 0.3, 0.4),
                                  drag(1.2), mouseClick(1.8, 2, 0.5, 0.6), mouseClick(2.8, 0, 0.7, 0.8)});
  ASSERT_EQ(segments.size(), 1u);
  const ZoomSegment& segment = segments[0];
  EXPECT_EQ(segment.startTime, 0);
  EXPECT_DOUBLE_EQ(segment.endTime, 3.8);
  // The mean of the four clicks only; moves and drags do not count.
  EXPECT_DOUBLE_EQ(segment.focus.x, (0.1 + 0.3 + 0.5 + 0.7) / 4);
  EXPECT_DOUBLE_EQ(segment.focus.y, (0.2 + 0.4 + 0.6 + 0.8) / 4);
  EXPECT_EQ(segment.scale, 1.9);
  EXPECT_TRUE(segment.enabled);
  EXPECT_EQ(segment.mode, ZoomMode::auto_);
  EXPECT_EQ(segment.transitionStyle, ZoomTransitionStyle::smooth);
}

TEST(AutoZoomGeneratorTest, ClusterBoundariesAndRolls) {
  struct Case {
    const char* name;
    std::vector<double> clicks;
    std::vector<Span> expected;
  };
  const Case cases[] = {
      {"gap exactly the window joins", {0, 1.0}, {{0, 2.0}}},
      {"gap past the window splits", {0, 1.01}, {{0, 1.0}, {0.76, 2.01}}},
      {"pre-roll stops at 0", {0.1}, {{0, 1.1}}},
      {"separate clusters may overlap", {5.0, 6.1}, {{4.75, 6.0}, {5.85, 7.1}}},
      {"a steady run is measured click to click", {0, 0.8, 1.6, 2.4, 3.2}, {{0, 4.2}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<MouseEvent> events;
    for (const double time : c.clicks) events.push_back(mouseClick(time, 0));
    const auto actual = spans(generate(events));
    ASSERT_EQ(actual.size(), c.expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
      EXPECT_NEAR(actual[i].start, c.expected[i].start, 1e-12) << i;
      EXPECT_NEAR(actual[i].end, c.expected[i].end, 1e-12) << i;
    }
  }
}

TEST(AutoZoomGeneratorTest, NoSegmentRunsPastTheMoviesEnd) {
  struct Case {
    const char* name;
    std::vector<double> clicks;
    double movieSeconds;
    std::vector<Span> expected;
  };
  const double kNaN = std::numeric_limits<double>::quiet_NaN();
  const Case cases[] = {
      {"a click 0.7 s before the end ends with the movie", {11.23}, 11.93, {{10.98, 11.93}}},
      {"a post-roll that fits is kept", {5}, 11.93, {{4.75, 6}}},
      {"a cluster running over the end is cut there", {10, 10.9, 11.8}, 11.93, {{9.75, 11.93}}},
      {"a click after the movie's last picture gives none", {2, 12.5}, 11.93, {{1.75, 3}}},
      {"a pre-roll that starts at the end gives none", {12.25}, 12, {}},
      {"an unknown length bounds nothing", {11.23}, kNaN, {{10.98, 12.23}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<MouseEvent> events;
    for (const double time : c.clicks) events.push_back(mouseClick(time, 0));
    const auto actual = spans(generate(events, kConfig, c.movieSeconds));
    ASSERT_EQ(actual.size(), c.expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
      EXPECT_NEAR(actual[i].start, c.expected[i].start, 1e-12) << i;
      EXPECT_NEAR(actual[i].end, c.expected[i].end, 1e-12) << i;
    }
  }
}

TEST(AutoZoomGeneratorTest, EveryButtonCounts) {
  EXPECT_EQ(generate({mouseClick(1, 0), mouseClick(5, 1), mouseClick(9, 2)}).size(), 3u);
}

TEST(AutoZoomGeneratorTest, ConfigurationShapesTheSegments) {
  AutoZoomConfig config =
      AutoZoomConfig::make({.clusterWindowSeconds = 0.5, .preRollSeconds = 0, .postRollSeconds = 0, .targetScale = 3});
  const auto segments = generate({mouseClick(2, 0), mouseClick(2.4, 0), mouseClick(3, 0)}, config);
  EXPECT_EQ(spans(segments), (std::vector<Span>{{2, 2.4}, {3, 3}}));
  EXPECT_EQ(segments[0].scale, 3);
  // A scale written below 1 past `make` still gives segments of at least 1.
  config.targetScale = 0.5;
  EXPECT_EQ(generate({mouseClick(2, 0)}, config)[0].scale, 1);
}

TEST(AutoZoomGeneratorTest, RunsDifferOnlyInTheirIds) {
  const EventTimeline events = EventTimeline::make({mouseClick(1, 0), mouseClick(4, 0, 0.2, 0.3)}, {}, {});
  auto first = kGenerator.generate(events, kConfig, kNoEnd);
  const auto second = kGenerator.generate(events, kConfig, kNoEnd);
  ASSERT_EQ(first.size(), 2u);
  ASSERT_EQ(second.size(), 2u);
  EXPECT_NE(first[0].id, second[0].id);
  EXPECT_NE(first[0].id, first[1].id);
  for (std::size_t i = 0; i < first.size(); ++i) first[i].id = second[i].id;
  EXPECT_EQ(first, second);
}

TEST(AutoZoomConfigTest, MakeRaisesEachFieldToItsLowerBound) {
  struct Case {
    double window, pre, post, scale;
    AutoZoomConfig expected;
  };
  const double nan = std::nan("");
  const Case cases[] = {
      {1.0, 0.25, 1.0, 1.9, {1.0, 0.25, 1.0, 1.9}},
      {0, -1, -2, 0.5, {0.05, 0, 0, 1}},
      {nan, nan, nan, nan, {0.05, 0, 0, 1}},
      {0.05, 0, 0, 1, {0.05, 0, 0, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.window << " " << c.pre << " " << c.post << " " << c.scale);
    EXPECT_EQ(AutoZoomConfig::make({.clusterWindowSeconds = c.window,
                                    .preRollSeconds = c.pre,
                                    .postRollSeconds = c.post,
                                    .targetScale = c.scale}),
              c.expected);
  }
}

TEST(AutoZoomConfigTest, EqualConfigurationsHashAlike) {
  const std::hash<AutoZoomConfig> hash;
  EXPECT_EQ(hash(AutoZoomConfig::make(
                {.clusterWindowSeconds = 1, .preRollSeconds = 0.25, .postRollSeconds = 1, .targetScale = 1.9})),
            hash(kConfig));
  EXPECT_NE(hash(AutoZoomConfig::make(
                {.clusterWindowSeconds = 1, .preRollSeconds = 1, .postRollSeconds = 0.25, .targetScale = 1.9})),
            hash(kConfig));
}

}  // namespace auto_zoom_generator_test
}  // namespace zividadaz
