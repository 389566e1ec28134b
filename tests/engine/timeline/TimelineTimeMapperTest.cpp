#include "engine/timeline/TimelineTimeMapper.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <utility>
#include <vector>

namespace zividadaz {
namespace {

using Segment = TimelineTimeMapper::Segment;

SpeedRegion region(double start, double end, PlaybackSpeed speed) {
  return SpeedRegion{Uuid::random(), start, end, speed};
}

TEST(TimelineTimeMapperTest, MapsBothWaysThroughTheResolvedRegions) {
  struct Case {
    const char* name;
    double sourceDuration;
    std::vector<SpeedRegion> regions;
    double editedDuration;
    std::vector<std::pair<double, double>> sourceToEdited;
  };
  const double nan = std::nan("");
  const Case cases[] = {
      {"no regions", 10, {}, 10, {{0, 0}, {3.5, 3.5}, {10, 10}}},
      {"one region at 2x",
       10,
       {region(2, 4, PlaybackSpeed::x2)},
       9,
       {{0, 0}, {2, 2}, {3, 2.5}, {4, 3}, {7, 6}, {10, 9}}},
      {"overlap goes to the earlier region",
       10,
       {region(3, 8, PlaybackSpeed::x2), region(1, 5, PlaybackSpeed::x05)},
       12.5,
       {{1, 1}, {3, 5}, {5, 9}, {6.5, 9.75}, {8, 10.5}, {10, 12.5}}},
      {"a region inside a kept one is dropped",
       10,
       {region(1, 5, PlaybackSpeed::x2), region(2, 4, PlaybackSpeed::x025)},
       8,
       {{1, 1}, {3, 2}, {5, 3}, {10, 8}}},
      {"cut at the end, dropped past it",
       10,
       {region(8, 15, PlaybackSpeed::x2), region(12, 14, PlaybackSpeed::x05)},
       9,
       {{8, 8}, {9, 8.5}, {10, 9}}},
      {"a negative start counts from 0", 10, {region(-2, 3, PlaybackSpeed::x05)}, 13, {{1.5, 3}, {3, 6}, {10, 13}}},
      {"adjacent regions",
       4,
       {region(1, 2, PlaybackSpeed::x2), region(2, 3, PlaybackSpeed::x05)},
       4.5,
       {{1, 1}, {2, 1.5}, {2.5, 2.5}, {3, 3.5}, {4, 4.5}}},
      {"empty, backwards and NaN regions are dropped",
       10,
       {region(3, 3, PlaybackSpeed::x2), region(5, 4, PlaybackSpeed::x2), region(nan, 4, PlaybackSpeed::x2),
        region(1, nan, PlaybackSpeed::x2)},
       10,
       {{0, 0}, {4.5, 4.5}, {10, 10}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TimelineTimeMapper mapper(c.sourceDuration, c.regions);
    EXPECT_EQ(mapper.sourceDuration(), c.sourceDuration);
    EXPECT_DOUBLE_EQ(mapper.editedDuration(), c.editedDuration);
    for (const auto& [source, edited] : c.sourceToEdited) {
      SCOPED_TRACE(::testing::Message() << "source " << source << ", edited " << edited);
      EXPECT_DOUBLE_EQ(mapper.editedTime(source), edited);
      EXPECT_DOUBLE_EQ(mapper.sourceTime(edited), source);
    }
  }
}

TEST(TimelineTimeMapperTest, SegmentsCoverBothTimeLinesWithoutGaps) {
  const std::vector<SpeedRegion> regions{region(1, 5, PlaybackSpeed::x05), region(3, 8, PlaybackSpeed::x2)};
  const TimelineTimeMapper mapper(10, regions);
  const std::vector<Segment> expected{
      {{0, 1}, {0, 1}, 1.0},
      {{1, 5}, {1, 9}, 0.5},
      {{5, 8}, {9, 10.5}, 2.0},
      {{8, 10}, {10.5, 12.5}, 1.0},
  };
  EXPECT_EQ(mapper.segments(), expected);

  const TimelineTimeMapper plain(10, {});
  EXPECT_EQ(plain.segments(), (std::vector<Segment>{{{0, 10}, {0, 10}, 1.0}}));
}

TEST(TimelineTimeMapperTest, EqualStartsGoToTheSmallerIdWhateverTheListOrder) {
  const SpeedRegion lowId{*Uuid::parse("1A000000-0000-4000-8000-000000000000"), 2, 6, PlaybackSpeed::x2};
  const SpeedRegion highId{*Uuid::parse("a1000000-0000-4000-8000-000000000000"), 2, 4, PlaybackSpeed::x05};
  const TimelineTimeMapper forward(10, std::vector{lowId, highId});
  const TimelineTimeMapper backward(10, std::vector{highId, lowId});
  EXPECT_EQ(forward, backward);
  EXPECT_EQ(std::hash<TimelineTimeMapper>{}(forward), std::hash<TimelineTimeMapper>{}(backward));
  EXPECT_DOUBLE_EQ(forward.editedDuration(), 8);
  EXPECT_NE(forward, TimelineTimeMapper(10, std::vector{highId}));
}

TEST(TimelineTimeMapperTest, TimesOutsideEitherTimeLineAreClamped) {
  const TimelineTimeMapper mapper(10, std::vector{region(2, 4, PlaybackSpeed::x2)});
  EXPECT_EQ(mapper.editedTime(-1), 0);
  EXPECT_EQ(mapper.sourceTime(-1), 0);
  EXPECT_EQ(mapper.editedTime(25), 9);
  EXPECT_EQ(mapper.sourceTime(25), 10);
  EXPECT_EQ(mapper.editedTime(std::numeric_limits<double>::infinity()), 9);
}

TEST(TimelineTimeMapperTest, UnusableSourceDurationsGiveAnEmptyMapper) {
  const std::vector<SpeedRegion> regions{region(1, 2, PlaybackSpeed::x2)};
  for (const double duration : {0.0, -1.0, std::numeric_limits<double>::infinity(), std::nan("")}) {
    SCOPED_TRACE(duration);
    const TimelineTimeMapper mapper(duration, regions);
    EXPECT_TRUE(mapper.segments().empty());
    EXPECT_EQ(mapper.sourceDuration(), 0);
    EXPECT_EQ(mapper.editedDuration(), 0);
    for (const double time : {-1.0, 0.0, 5.0}) {
      EXPECT_EQ(mapper.editedTime(time), 0);
      EXPECT_EQ(mapper.sourceTime(time), 0);
    }
  }
}

// The conversions as the linear rule states them: the first segment whose range contains the
// clamped time, ends included, answers.
double scanEditedTime(const TimelineTimeMapper& mapper, double t) {
  t = t <= 0 ? 0 : t;
  t = t > mapper.sourceDuration() ? mapper.sourceDuration() : t;
  for (const Segment& s : mapper.segments()) {
    if (s.sourceRange.startTime <= t && t <= s.sourceRange.endTime) {
      return s.editedRange.startTime + (t - s.sourceRange.startTime) / s.speed;
    }
  }
  return t > mapper.editedDuration() ? mapper.editedDuration() : t;
}

double scanSourceTime(const TimelineTimeMapper& mapper, double t) {
  t = t <= 0 ? 0 : t;
  t = t > mapper.editedDuration() ? mapper.editedDuration() : t;
  for (const Segment& s : mapper.segments()) {
    if (s.editedRange.startTime <= t && t <= s.editedRange.endTime) {
      return s.sourceRange.startTime + (t - s.editedRange.startTime) * s.speed;
    }
  }
  return t > mapper.sourceDuration() ? mapper.sourceDuration() : t;
}

TEST(TimelineTimeMapperTest, SearchAnswersAsTheLinearRuleDoes) {
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> startPick(-5, 110);
  std::uniform_real_distribution<double> lengthPick(0, 10);
  std::uniform_int_distribution<std::size_t> speedPick(0, 6);
  std::vector<SpeedRegion> regions;
  for (int i = 0; i < 200; ++i) {
    const double start = startPick(random);
    regions.push_back(region(start, start + lengthPick(random), allPlaybackSpeeds()[speedPick(random)]));
  }
  // A sliver far into a long recording adds no edited length at all: its edited range is empty.
  const std::vector<SpeedRegion> sliver{region(1e8, 1e8 + 1e-8, PlaybackSpeed::x2)};
  ASSERT_EQ(TimelineTimeMapper(1e9, sliver).segments().at(1).editedRange.duration(), 0);

  for (const TimelineTimeMapper& mapper : {TimelineTimeMapper(100, regions), TimelineTimeMapper(1e9, sliver)}) {
    const auto& segments = mapper.segments();
    ASSERT_FALSE(segments.empty());
    EXPECT_EQ(segments.front().sourceRange.startTime, 0);
    EXPECT_EQ(segments.back().sourceRange.endTime, mapper.sourceDuration());
    EXPECT_EQ(segments.back().editedRange.endTime, mapper.editedDuration());
    std::vector<double> sourceTimes{-1, 0, mapper.sourceDuration(), mapper.sourceDuration() + 1};
    std::vector<double> editedTimes{-1, 0, mapper.editedDuration(), mapper.editedDuration() + 1};
    for (std::size_t i = 0; i < segments.size(); ++i) {
      if (i > 0) {
        EXPECT_EQ(segments[i].sourceRange.startTime, segments[i - 1].sourceRange.endTime);
        EXPECT_EQ(segments[i].editedRange.startTime, segments[i - 1].editedRange.endTime);
      }
      for (const double t : {segments[i].sourceRange.startTime, segments[i].sourceRange.endTime}) {
        sourceTimes.insert(sourceTimes.end(), {t, std::nextafter(t, -1.0), std::nextafter(t, 2e9)});
      }
      for (const double t : {segments[i].editedRange.startTime, segments[i].editedRange.endTime}) {
        editedTimes.insert(editedTimes.end(), {t, std::nextafter(t, -1.0), std::nextafter(t, 2e9)});
      }
      const double middle = (segments[i].sourceRange.startTime + segments[i].sourceRange.endTime) / 2;
      sourceTimes.push_back(middle);
      editedTimes.push_back((segments[i].editedRange.startTime + segments[i].editedRange.endTime) / 2);
    }
    for (const double t : sourceTimes) ASSERT_EQ(mapper.editedTime(t), scanEditedTime(mapper, t)) << t;
    for (const double t : editedTimes) ASSERT_EQ(mapper.sourceTime(t), scanSourceTime(mapper, t)) << t;
  }
}

}  // namespace
}  // namespace zividadaz
