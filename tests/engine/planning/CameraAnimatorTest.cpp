#include "engine/planning/CameraAnimator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "engine/planning/ZoomTrackIndex.h"
#include "tests/support/JsonDecoding.h"

namespace zividadaz {
namespace camera_animator_test {

using testing::decodeFailure;
using testing::decodeJson;
using testing::roundTrip;

const CameraAnimator kAnimator = CameraAnimator::make({.transitionFraction = 0.22, .minimumTransitionDuration = 0.12});
const CameraTransform kIdentity = CameraTransform::identity();

ZoomSegment zoom(double start, double end, double scale, Vec2 focus = {0.3, 0.7},
                 ZoomTransitionStyle style = ZoomTransitionStyle::smooth, bool enabled = true) {
  return ZoomSegment::make({.id = Uuid::random(),
                            .startTime = start,
                            .endTime = end,
                            .focus = focus,
                            .scale = scale,
                            .enabled = enabled,
                            .mode = ZoomMode::manual,
                            .transitionStyle = style});
}

// The camera from both forms, which must agree to the bit.
CameraTransform cameraAt(double time, const ZoomTrack& track) {
  const CameraTransform walked = kAnimator.transform(time, track);
  const CameraTransform indexed = kAnimator.transform(time, ZoomTrackIndex(track));
  EXPECT_EQ(walked, indexed) << "time " << time;
  return walked;
}

TEST(CameraAnimatorTest, MakeClampsFractionAndMinimum) {
  struct Case {
    double fraction, minimum, expectedFraction, expectedMinimum;
  };
  const Case cases[] = {
      {0.22, 0.12, 0.22, 0.12}, {0.9, 0, 0.45, 0.01},   {0.01, -3, 0.05, 0.01},
      {0.05, 0.01, 0.05, 0.01}, {0.45, 2, 0.45, 2},     {0.3, std::nan(""), 0.3, 0.01},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.fraction << " " << c.minimum);
    const CameraAnimator animator =
        CameraAnimator::make({.transitionFraction = c.fraction, .minimumTransitionDuration = c.minimum});
    EXPECT_EQ(animator.transitionFraction, c.expectedFraction);
    EXPECT_EQ(animator.minimumTransitionDuration, c.expectedMinimum);
  }
}

TEST(CameraAnimatorTest, NoActiveZoomGivesTheIdentityCamera) {
  const ZoomSegment plain = zoom(1, 3, 1.9);
  ZoomSegment zeroLength = plain;
  zeroLength.endTime = zeroLength.startTime;
  struct Case {
    const char* name;
    std::vector<ZoomSegment> segments;
    double time;
  };
  const Case cases[] = {
      {"empty track", {}, 2},
      {"disabled", {zoom(1, 3, 1.9, {0.3, 0.7}, ZoomTransitionStyle::smooth, false)}, 2},
      {"before", {plain}, 0.5},
      {"after", {plain}, 3.5},
      {"at the start", {plain}, 1},
      {"at the end", {plain}, 3},
      {"zero length", {zeroLength}, 1},
      {"scale 1 on its plateau", {zoom(0, 10, 1)}, 5},
      {"NaN time", {plain}, std::nan("")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(cameraAt(c.time, ZoomTrack::make(c.segments)), kIdentity);
  }
}

TEST(CameraAnimatorTest, RampsTakeTheFractionOfTheSegmentWithinTheMinimumAndHalfItsLength) {
  struct Case {
    double length, ramp;
  };
  // 0.88 and 0.22 from the fraction, 0.12 from the minimum, 0.1 from half the length.
  const Case cases[] = {{4, 0.88}, {1, 0.22}, {0.5, 0.12}, {0.2, 0.1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.length);
    const ZoomTrack track = ZoomTrack::make({zoom(0, c.length, 1.9)});
    // Halfway through each ramp the smooth curve is at 0.5: 1 + 0.5 x 0.9.
    EXPECT_NEAR(cameraAt(c.ramp / 2, track).scale, 1.45, 1e-12);
    EXPECT_NEAR(cameraAt(c.length - c.ramp / 2, track).scale, 1.45, 1e-12);
    EXPECT_LT(cameraAt(c.ramp * 0.99, track).scale, 1.9);
    EXPECT_EQ(cameraAt(c.ramp, track).scale, 1.9);
    EXPECT_EQ(cameraAt(c.ramp, track).center, (Vec2{0.3, 0.7}));
  }
}

TEST(CameraAnimatorTest, PlateauHoldsTheSegmentsScaleAroundItsFocus) {
  const ZoomTrack track = ZoomTrack::make({zoom(2, 6, 1.9, {960, 540})});
  for (const double time : {2.01, 3.0, 4.0, 5.99}) {
    SCOPED_TRACE(time);
    EXPECT_EQ(cameraAt(time, track).center, (Vec2{960, 540}));
  }
  EXPECT_EQ(cameraAt(3.0, track).scale, 1.9);
  EXPECT_EQ(cameraAt(5.1, track).scale, 1.9);
}

TEST(CameraAnimatorTest, EachTransitionStyleEasesWithItsCurve) {
  struct Case {
    ZoomTransitionStyle style;
    double eased;  // at a quarter of the ramp in
  };
  const Case cases[] = {
      {ZoomTransitionStyle::gentle, 16 * std::pow(0.25, 5)},
      {ZoomTransitionStyle::smooth, 4 * std::pow(0.25, 3)},
      {ZoomTransitionStyle::snappy, 1 - std::pow(0.75, 3)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(rawValue(c.style));
    // A 4 s segment ramps for 0.88 s; a quarter of that is 0.22 s in, and 0.22 s before the end.
    const ZoomTrack track = ZoomTrack::make({zoom(0, 4, 2, {0.5, 0.5}, c.style)});
    EXPECT_NEAR(cameraAt(0.22, track).scale, 1 + c.eased, 1e-12);
    EXPECT_NEAR(cameraAt(4 - 0.22, track).scale, 1 + c.eased, 1e-12);
  }
}

TEST(CameraAnimatorTest, ShortSegmentRampsInAtItsExactMiddle) {
  // T = d / 2 = 0.1: at 0.1 the ramp-in test holds with p = 1, so the scale is full.
  const ZoomTrack track = ZoomTrack::make({zoom(0, 0.2, 1.9, {0.5, 0.5}, ZoomTransitionStyle::snappy)});
  EXPECT_EQ(cameraAt(0.1, track).scale, 1.9);
  // Snappy is not symmetric: ramping out at p = 0.5 is the out curve's value, not the in one's.
  EXPECT_NEAR(cameraAt(0.15, track).scale, 1 + 0.9 * (1 - std::pow(0.5, 3)), 1e-12);
}

TEST(CameraAnimatorTest, OverlappingSegmentsAverageFociByWeightAndZoomToTheStrongest) {
  const ZoomTrack track = ZoomTrack::make({zoom(0, 10, 1.9, {0.2, 0.2}), zoom(1, 9, 1.5, {0.8, 0.8})});
  const CameraTransform camera = cameraAt(5, track);
  EXPECT_EQ(camera.scale, 1.9);
  const double expected = (0.2 * 0.9 + 0.8 * 0.5) / 1.4;
  EXPECT_NEAR(camera.center.x, expected, 1e-12);
  EXPECT_NEAR(camera.center.y, expected, 1e-12);

  // Equal weights simply average: no segment wins a tie.
  const ZoomTrack tie = ZoomTrack::make({zoom(0, 10, 1.5, {0.2, 0.4}), zoom(0, 10, 1.5, {0.6, 0.8})});
  EXPECT_NEAR(cameraAt(5, tie).center.x, 0.4, 1e-12);
  EXPECT_NEAR(cameraAt(5, tie).center.y, 0.6, 1e-12);

  // A disabled or unzoomed segment covering the instant does not pull the centre.
  const ZoomTrack ignored = ZoomTrack::make({zoom(0, 10, 1.9, {0.2, 0.2}), zoom(0, 10, 1, {0.9, 0.9}),
                                             zoom(0, 10, 3, {0.9, 0.9}, ZoomTransitionStyle::smooth, false)});
  EXPECT_EQ(cameraAt(5, ignored), CameraTransform::make({0.2, 0.2}, 1.9));
}

TEST(CameraAnimatorTest, ThePosesReachFollowsTheRampsEasingAndAddsUpOverlapsToAtMostOne) {
  const auto reachAt = [](double time, const ZoomTrack& track) {
    const CameraPose walked = kAnimator.pose(time, track);
    EXPECT_EQ(walked, kAnimator.pose(time, ZoomTrackIndex(track))) << "time " << time;
    EXPECT_EQ(walked.transform, cameraAt(time, track));
    return walked.reach;
  };
  // A 4 s segment ramps for 0.88 s: its reach is the eased ramp whatever its scale.
  for (const double scale : {1.2, 3.0}) {
    SCOPED_TRACE(scale);
    const ZoomTrack track = ZoomTrack::make({zoom(1, 5, scale, {0.5, 0.5})});
    EXPECT_EQ(reachAt(0.5, track), 0);
    EXPECT_NEAR(reachAt(1 + 0.22, track), 4 * std::pow(0.25, 3), 1e-12);
    EXPECT_EQ(reachAt(3, track), 1);
    EXPECT_NEAR(reachAt(5 - 0.22, track), 4 * std::pow(0.25, 3), 1e-12);
    EXPECT_EQ(reachAt(5, track), 0);
  }
  // Two zooms crossing: one ramps out while the other ramps in, and the reach stays at 1.
  const ZoomTrack crossing = ZoomTrack::make({zoom(0, 4, 1.5, {0.1, 0.5}), zoom(3.12, 7.12, 2, {0.9, 0.5})});
  EXPECT_NEAR(reachAt(3.56, crossing), 1, 1e-12);
  // Two at full strength count once.
  const ZoomTrack stacked = ZoomTrack::make({zoom(0, 10, 1.5, {0.1, 0.5}), zoom(0, 10, 2, {0.9, 0.5})});
  EXPECT_EQ(reachAt(5, stacked), 1);
  // Only segments that move the camera reach.
  const ZoomTrack idle = ZoomTrack::make({zoom(0, 10, 1, {0.9, 0.9}),
                                          zoom(0, 10, 3, {0.9, 0.9}, ZoomTransitionStyle::smooth, false)});
  EXPECT_EQ(kAnimator.pose(5, idle), CameraPose{});
}

// The index must find exactly the segments the walk finds, for every kind of track: overlapping,
// nested, touching, disabled, empty, unzoomed, stored out of start order (as a document may hold
// them) and with more segments covering one instant than the query keeps inline.
TEST(CameraAnimatorTest, IndexedQueriesMatchTheWalkOverTheWholeTrack) {
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> start(0, 60);
  std::uniform_real_distribution<double> length(0, 8);
  std::uniform_real_distribution<double> unit(0, 1);
  std::uniform_int_distribution<int> pick(0, 9);
  const auto styles = allCases<ZoomTransitionStyle>();

  for (int trackNumber = 0; trackNumber < 40; ++trackNumber) {
    std::vector<ZoomSegment> segments;
    const int count = trackNumber == 0 ? 0 : 1 + trackNumber * 3;
    for (int i = 0; i < count; ++i) {
      const double begin = std::round(start(random) * 4) / 4;  // quarter seconds, so ends touch
      const int kind = pick(random);
      double end = begin + (kind == 0 ? 0 : std::round(length(random) * 4) / 4);
      if (kind == 1) end = 60;  // long segments that cover many others
      segments.push_back(zoom(begin, end, kind == 2 ? 1 : 1 + 2 * unit(random), {unit(random), unit(random)},
                              styles[static_cast<std::size_t>(i) % styles.size()], kind != 3));
    }
    // Every 24 segments covering 30..31, more than the inline buffer holds.
    if (trackNumber == 39) {
      for (int i = 0; i < 24; ++i) segments.push_back(zoom(29 - i * 0.1, 31 + i, 1.5 + i * 0.01, {unit(random), 0.5}));
    }
    SCOPED_TRACE(::testing::Message() << "track " << trackNumber);
    // Even tracks in start order, odd ones as generated.
    const ZoomTrack track = trackNumber % 2 == 0 ? ZoomTrack::make(segments) : ZoomTrack{segments};
    const ZoomTrackIndex index(track);
    for (double time = -1; time <= 70; time += 0.0625) {
      ASSERT_EQ(kAnimator.transform(time, track), kAnimator.transform(time, index)) << "time " << time;
    }
    for (const ZoomSegment& segment : track.segments) {
      for (const double time : {segment.startTime, segment.endTime, std::nextafter(segment.startTime, 100.0)}) {
        ASSERT_EQ(kAnimator.transform(time, track), kAnimator.transform(time, index)) << "time " << time;
      }
    }
  }
}

TEST(CameraAnimatorTest, IndexOfAnEmptyOrDefaultTrackGivesTheIdentity) {
  EXPECT_EQ(kAnimator.transform(3, ZoomTrackIndex()), kIdentity);
  const ZoomTrackIndex onlyInert(ZoomTrack::make({zoom(0, 5, 1), zoom(1, 1, 2)}));
  EXPECT_TRUE(onlyInert.empty());
  EXPECT_EQ(kAnimator.transform(1, onlyInert), kIdentity);
}

TEST(CameraTransformTest, MakeRaisesTheScaleToOneAndStoresTheCenter) {
  EXPECT_EQ(CameraTransform::make({-3, 4}, 0.5), (CameraTransform{{-3, 4}, 1}));
  EXPECT_EQ(CameraTransform::make({0, 0}, std::nan("")).scale, 1);
  EXPECT_EQ(CameraTransform::make({0, 0}, 2.5).scale, 2.5);
}

TEST(CameraTransformTest, JsonRoundTripsAndReadsWithoutClamping) {
  const CameraTransform camera{{0.25, 0.75}, 1.6};
  EXPECT_EQ(roundTrip(camera), camera);
  EXPECT_EQ(decodeJson<CameraTransform>(R"({"center": {"x": 0, "y": 1}, "scale": 0.5})").scale, 0.5);
  EXPECT_EQ(decodeFailure<CameraTransform>(R"({"center": {"x": 0, "y": 1}})")->path(), "scale");
  EXPECT_EQ(decodeFailure<CameraTransform>(R"({"center": {"x": 0}, "scale": 1})")->path(), "center.y");
}

}  // namespace camera_animator_test
}  // namespace zividadaz
