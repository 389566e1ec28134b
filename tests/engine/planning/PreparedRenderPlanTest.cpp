#include "engine/planning/PreparedRenderPlan.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <limits>
#include <optional>
#include <random>
#include <vector>

#include "tests/support/LongRecording.h"

namespace zividadaz {
namespace prepared_render_plan_test {

const EffectGraphRenderer kRenderer(CameraAnimator::make({.transitionFraction = 0.22,
                                                          .minimumTransitionDuration = 0.12}),
                                    CursorRenderer(), TypingRenderer(), FramingRenderer(), MotionBlurEngine());

RenderRequest longRequest(double seconds, bool sourceEmbedsCursor, CursorEndBehavior endBehavior) {
  TimelineModel timeline = testing::longRecordingTimeline(seconds);
  timeline.cursorTrack.style.endBehavior = endBehavior;
  timeline.cursorTrack.style.trailStyle = CursorTrailStyle::dynamic;
  EventTimeline events = testing::longRecordingEvents(seconds - 5);  // the pointer rests for the last 5 s
  return RenderRequest::make({.duration = seconds,
                              .events = std::make_shared<const EventTimeline>(std::move(events)),
                              .timeline = std::move(timeline),
                              .viewport = RenderViewport::make({1920, 1080}, 30),
                              .blurMode = MotionBlurQualityMode::export_,
                              .sourceEmbedsCursor = sourceEmbedsCursor});
}

// A plan of `duration` seconds at `fps` with nothing recorded or edited.
RenderRequest eventlessRequest(double duration, double fps) {
  RenderRequest request;
  request.duration = duration;
  request.viewport = RenderViewport::make({1, 1}, fps);
  return RenderRequest::make(std::move(request));
}

// The planner's own frames are the oracle: a prepared frame equals the planned frame at every
// index of a ten-minute recording, with the pointer hidden by zooms or replayed after its last
// activity, and with the recorded pointer in the movie.
TEST(PreparedRenderPlanTest, EveryFrameEqualsThePlannedFrameOfATenMinuteRecording) {
  struct Case {
    bool sourceEmbedsCursor;
    CursorEndBehavior endBehavior;
  };
  for (const Case c : {Case{false, CursorEndBehavior::loopTail}, Case{true, CursorEndBehavior::stop}}) {
    SCOPED_TRACE(c.sourceEmbedsCursor);
    const RenderRequest request = longRequest(600, c.sourceEmbedsCursor, c.endBehavior);
    const std::vector<RenderFrame> planned = kRenderer.renderPlan(request);
    const PreparedRenderPlan prepared = kRenderer.prepare(request);
    ASSERT_EQ(prepared.size(), planned.size());
    ASSERT_EQ(planned.size(), 18000u);
    RenderFrame reused;
    for (std::size_t i = 0; i < planned.size(); ++i) {
      prepared.readFrame(i, reused);
      ASSERT_EQ(reused, planned[i]) << "frame " << i;
    }
    EXPECT_EQ(prepared.frame(17999), planned.back());
    EXPECT_THROW((void)prepared.frame(18000), std::out_of_range);
  }
}

TEST(PreparedRenderPlanTest, AnEmptyRequestHasNoFrames) {
  for (const double duration : {0.0, -1.0, std::nan("")}) {
    const RenderRequest request = eventlessRequest(duration, 30);
    const PreparedRenderPlan prepared = kRenderer.prepare(request);
    EXPECT_TRUE(prepared.empty());
    EXPECT_EQ(prepared.nearestIndex(0), std::nullopt);
  }
  EXPECT_EQ(PreparedRenderPlan().nearestIndex(1), std::nullopt);
}

// The specified scan, kept as the oracle of the index arithmetic.
std::optional<std::size_t> scanNearest(const PreparedRenderPlan& plan, double time) {
  if (plan.empty()) return std::nullopt;
  std::size_t best = 0;
  double bestDistance = std::abs(plan.frameTime(0) - time);
  for (std::size_t i = 1; i < plan.size(); ++i) {
    const double distance = std::abs(plan.frameTime(i) - time);
    if (distance < bestDistance) {
      best = i;
      bestDistance = distance;
    }
  }
  return best;
}

TEST(PreparedRenderPlanTest, NearestFrameAgreesWithTheScanEverywhere) {
  std::mt19937_64 random(7);
  for (const double fps : {30.0, 1.0, 29.97, 7.0, 60.0}) {
    SCOPED_TRACE(fps);
    const RenderRequest request = eventlessRequest(12.3, fps);
    const PreparedRenderPlan plan = kRenderer.prepare(request);
    std::vector<double> times{0, -1, 12.3, 100, 1e20, -1e20, std::numeric_limits<double>::max(),
                              std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                              std::nan("")};
    // Midpoints between frames (the ties) and the frame times themselves.
    for (std::size_t i = 0; i + 1 < plan.size(); ++i) {
      times.push_back(plan.frameTime(i));
      times.push_back((plan.frameTime(i) + plan.frameTime(i + 1)) / 2);
      times.push_back(std::nextafter(plan.frameTime(i), 1e9));
    }
    std::uniform_real_distribution<double> pick(-2, 15);
    for (int k = 0; k < 2000; ++k) times.push_back(pick(random));
    for (const double time : times) {
      ASSERT_EQ(plan.nearestIndex(time), scanNearest(plan, time)) << "time " << time;
    }
  }
}

TEST(PreparedRenderPlanTest, EquallyNearFramesGiveTheEarlierAndNoNumberGivesTheFirst) {
  const RenderRequest request = eventlessRequest(2, 4);
  const PreparedRenderPlan plan = kRenderer.prepare(request);
  EXPECT_EQ(plan.nearestIndex(0.125), 0u);  // halfway between 0 and 0.25
  EXPECT_EQ(plan.nearestIndex(0.375), 1u);
  EXPECT_EQ(plan.nearestIndex(0.376), 2u);
  EXPECT_EQ(plan.nearestIndex(std::nan("")), 0u);
  EXPECT_EQ(plan.nearestIndex(50), 7u);
}

}  // namespace prepared_render_plan_test
}  // namespace zividadaz
