#include "engine/timeline/tracks/TimelineTimeMapper.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <ostream>
#include <random>
#include <utility>
#include <vector>

namespace zividadaz {

// Readable failure output for the mapper's values.
template <class TimeLine>
static void PrintTo(const TimelineSeconds<TimeLine>& time, std::ostream* out) {
  *out << time.seconds() << " s";
}
static void PrintTo(const TimelineTimeMapper::Segment& s, std::ostream* out) {
  *out << "source " << s.sourceStart.seconds() << ".." << s.sourceEnd.seconds() << " onto edited "
       << s.editedStart.seconds() << ".." << s.editedEnd.seconds() << " at " << s.speed;
}

namespace timeline_time_mapper_test {

using Segment = TimelineTimeMapper::Segment;

SpeedRegion region(double start, double end, PlaybackSpeed speed) {
  return SpeedRegion{Uuid::random(), start, end, speed};
}

Segment segment(std::pair<double, double> source, std::pair<double, double> edited, double speed) {
  return {SourceSeconds(source.first), SourceSeconds(source.second), EditedSeconds(edited.first),
          EditedSeconds(edited.second), speed};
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
    const TimelineTimeMapper mapper(SourceSeconds(c.sourceDuration), c.regions);
    EXPECT_EQ(mapper.sourceDuration().seconds(), c.sourceDuration);
    EXPECT_DOUBLE_EQ(mapper.editedDuration().seconds(), c.editedDuration);
    for (const auto& [source, edited] : c.sourceToEdited) {
      SCOPED_TRACE(::testing::Message() << "source " << source << ", edited " << edited);
      EXPECT_DOUBLE_EQ(mapper.editedTime(SourceSeconds(source)).seconds(), edited);
      EXPECT_DOUBLE_EQ(mapper.sourceTime(EditedSeconds(edited)).seconds(), source);
    }
  }
}

TEST(TimelineTimeMapperTest, SegmentsCoverBothTimeLinesWithoutGaps) {
  const std::vector<SpeedRegion> regions{region(1, 5, PlaybackSpeed::x05), region(3, 8, PlaybackSpeed::x2)};
  const TimelineTimeMapper mapper(SourceSeconds(10), regions);
  const std::vector<Segment> expected{
      segment({0, 1}, {0, 1}, 1.0),
      segment({1, 5}, {1, 9}, 0.5),
      segment({5, 8}, {9, 10.5}, 2.0),
      segment({8, 10}, {10.5, 12.5}, 1.0),
  };
  EXPECT_EQ(mapper.segments(), expected);

  const TimelineTimeMapper plain(SourceSeconds(10), {});
  EXPECT_EQ(plain.segments(), (std::vector<Segment>{segment({0, 10}, {0, 10}, 1.0)}));
}

TEST(TimelineTimeMapperTest, EqualStartsGoToTheSmallerIdWhateverTheListOrder) {
  const SpeedRegion lowId{*Uuid::parse("1A000000-0000-4000-8000-000000000000"), 2, 6, PlaybackSpeed::x2};
  const SpeedRegion highId{*Uuid::parse("a1000000-0000-4000-8000-000000000000"), 2, 4, PlaybackSpeed::x05};
  const TimelineTimeMapper forward(SourceSeconds(10), std::vector{lowId, highId});
  const TimelineTimeMapper backward(SourceSeconds(10), std::vector{highId, lowId});
  EXPECT_EQ(forward, backward);
  EXPECT_EQ(std::hash<TimelineTimeMapper>{}(forward), std::hash<TimelineTimeMapper>{}(backward));
  EXPECT_DOUBLE_EQ(forward.editedDuration().seconds(), 8);
  EXPECT_NE(forward, TimelineTimeMapper(SourceSeconds(10), std::vector{highId}));
}

TEST(TimelineTimeMapperTest, TimesOutsideEitherTimeLineAreClamped) {
  const TimelineTimeMapper mapper(SourceSeconds(10), std::vector{region(2, 4, PlaybackSpeed::x2)});
  EXPECT_EQ(mapper.editedTime(SourceSeconds(-1)), EditedSeconds(0));
  EXPECT_EQ(mapper.sourceTime(EditedSeconds(-1)), SourceSeconds(0));
  EXPECT_EQ(mapper.editedTime(SourceSeconds(25)), EditedSeconds(9));
  EXPECT_EQ(mapper.sourceTime(EditedSeconds(25)), SourceSeconds(10));
  EXPECT_EQ(mapper.editedTime(SourceSeconds(std::numeric_limits<double>::infinity())), EditedSeconds(9));
}

TEST(TimelineTimeMapperTest, UnusableSourceDurationsGiveAnEmptyMapper) {
  const std::vector<SpeedRegion> regions{region(1, 2, PlaybackSpeed::x2)};
  for (const double duration : {0.0, -1.0, std::numeric_limits<double>::infinity(), std::nan("")}) {
    SCOPED_TRACE(duration);
    const TimelineTimeMapper mapper(SourceSeconds(duration), regions);
    EXPECT_TRUE(mapper.segments().empty());
    EXPECT_EQ(mapper.sourceDuration(), SourceSeconds(0));
    EXPECT_EQ(mapper.editedDuration(), EditedSeconds(0));
    for (const double time : {-1.0, 0.0, 5.0}) {
      EXPECT_EQ(mapper.editedTime(SourceSeconds(time)), EditedSeconds(0));
      EXPECT_EQ(mapper.sourceTime(EditedSeconds(time)), SourceSeconds(0));
    }
  }
}

// The conversions as the linear rule states them: the first segment whose range contains the
// clamped time, ends included, answers.
double scanEditedTime(const TimelineTimeMapper& mapper, double t) {
  const double sourceDuration = mapper.sourceDuration().seconds();
  const double editedDuration = mapper.editedDuration().seconds();
  t = t <= 0 ? 0 : t;
  t = t > sourceDuration ? sourceDuration : t;
  for (const Segment& s : mapper.segments()) {
    if (s.sourceStart.seconds() <= t && t <= s.sourceEnd.seconds()) {
      return s.editedStart.seconds() + (t - s.sourceStart.seconds()) / s.speed;
    }
  }
  return t > editedDuration ? editedDuration : t;
}

double scanSourceTime(const TimelineTimeMapper& mapper, double t) {
  const double sourceDuration = mapper.sourceDuration().seconds();
  const double editedDuration = mapper.editedDuration().seconds();
  t = t <= 0 ? 0 : t;
  t = t > editedDuration ? editedDuration : t;
  for (const Segment& s : mapper.segments()) {
    if (s.editedStart.seconds() <= t && t <= s.editedEnd.seconds()) {
      return s.sourceStart.seconds() + (t - s.editedStart.seconds()) * s.speed;
    }
  }
  return t > sourceDuration ? sourceDuration : t;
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
  const Segment& sliverSegment = TimelineTimeMapper(SourceSeconds(1e9), sliver).segments().at(1);
  ASSERT_EQ(sliverSegment.editedEnd - sliverSegment.editedStart, 0);

  for (const TimelineTimeMapper& mapper :
       {TimelineTimeMapper(SourceSeconds(100), regions), TimelineTimeMapper(SourceSeconds(1e9), sliver)}) {
    const auto& segments = mapper.segments();
    ASSERT_FALSE(segments.empty());
    EXPECT_EQ(segments.front().sourceStart, SourceSeconds(0));
    EXPECT_EQ(segments.back().sourceEnd, mapper.sourceDuration());
    EXPECT_EQ(segments.back().editedEnd, mapper.editedDuration());
    const double sourceDuration = mapper.sourceDuration().seconds();
    const double editedDuration = mapper.editedDuration().seconds();
    std::vector<double> sourceTimes{-1, 0, sourceDuration, sourceDuration + 1};
    std::vector<double> editedTimes{-1, 0, editedDuration, editedDuration + 1};
    for (std::size_t i = 0; i < segments.size(); ++i) {
      if (i > 0) {
        EXPECT_EQ(segments[i].sourceStart, segments[i - 1].sourceEnd);
        EXPECT_EQ(segments[i].editedStart, segments[i - 1].editedEnd);
      }
      for (const double t : {segments[i].sourceStart.seconds(), segments[i].sourceEnd.seconds()}) {
        sourceTimes.insert(sourceTimes.end(), {t, std::nextafter(t, -1.0), std::nextafter(t, 2e9)});
      }
      for (const double t : {segments[i].editedStart.seconds(), segments[i].editedEnd.seconds()}) {
        editedTimes.insert(editedTimes.end(), {t, std::nextafter(t, -1.0), std::nextafter(t, 2e9)});
      }
      sourceTimes.push_back((segments[i].sourceStart.seconds() + segments[i].sourceEnd.seconds()) / 2);
      editedTimes.push_back((segments[i].editedStart.seconds() + segments[i].editedEnd.seconds()) / 2);
    }
    for (const double t : sourceTimes) {
      ASSERT_EQ(mapper.editedTime(SourceSeconds(t)).seconds(), scanEditedTime(mapper, t)) << t;
    }
    for (const double t : editedTimes) {
      ASSERT_EQ(mapper.sourceTime(EditedSeconds(t)).seconds(), scanSourceTime(mapper, t)) << t;
    }
  }
}

}  // namespace timeline_time_mapper_test
}  // namespace zividadaz
