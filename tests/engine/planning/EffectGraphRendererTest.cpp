#include "engine/planning/EffectGraphRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <string>
#include <vector>

#include "engine/support/ids/Uuid.h"
#include "tests/support/EventFixtures.h"

namespace zividadaz {
namespace effect_graph_renderer_test {

using testing::cursorAppearance;
using testing::cursorState;
using testing::keyPress;
using testing::mouseClick;
using testing::mouseMove;

// The editor's renderer.
const EffectGraphRenderer kRenderer(CameraAnimator::make({.transitionFraction = 0.22,
                                                          .minimumTransitionDuration = 0.12}),
                                    CursorRenderer(), TypingRenderer(), FramingRenderer(), MotionBlurEngine());

RenderRequest request(double duration, const EventTimeline& events, const TimelineModel& timeline, double fps = 30,
                      bool sourceEmbedsCursor = false,
                      MotionBlurQualityMode blurMode = MotionBlurQualityMode::preview) {
  return RenderRequest::make({.duration = duration,
                              .events = std::make_shared<const EventTimeline>(events),
                              .timeline = timeline,
                              .viewport = RenderViewport::make({1920, 1080}, fps),
                              .blurMode = blurMode,
                              .sourceEmbedsCursor = sourceEmbedsCursor});
}

ZoomSegment zoom(double start, double end, double scale = 1.9, bool enabled = true, Vec2 focus = {0.3, 0.7}) {
  return ZoomSegment::make({.id = Uuid::random(),
                            .startTime = start,
                            .endTime = end,
                            .focus = focus,
                            .scale = scale,
                            .enabled = enabled,
                            .mode = ZoomMode::manual,
                            .transitionStyle = ZoomTransitionStyle::smooth});
}

// A pointer sweeping right every 0.25 s for 5 s with a click at 2 s, key presses at 1 s and 3 s,
// and recorded pointer states every half second.
EventTimeline sweep(double lastMove = 5) {
  std::vector<MouseEvent> mouse;
  std::vector<CursorStateEvent> states;
  for (int i = 0; i * 0.25 <= lastMove; ++i) {
    const double time = i * 0.25;
    mouse.push_back(time == 2 ? mouseClick(time, 0, time / 10) : mouseMove(time, time / 10));
    if (i % 2 == 0) states.push_back(cursorState(time, cursorAppearance(), time / 10));
  }
  return EventTimeline::make(std::move(mouse), {keyPress(1, "a"), keyPress(1.1, "b"), keyPress(3, "c")},
                             std::move(states));
}

// Every pointer effect that depends on the exact instant switched off, so a state names the
// event it shows.
CursorStyle plainCursorStyle() {
  CursorStyle style;
  style.smoothing = CursorSmoothingPreset::off;
  style.hideWhenIdle = false;
  style.clickHighlightStyle = ClickHighlightStyle::none;
  style.trailStyle = CursorTrailStyle::none;
  return style;
}

TimelineModel timelineWithCursor(const CursorStyle& style) {
  TimelineModel timeline;
  timeline.cursorTrack.style = style;
  return timeline;
}

TEST(EffectGraphRendererTest, FrameTimesStepByOneOverTheFrameRate) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::nan("");
  const struct {
    double duration;
    double fps;
    std::size_t count;
    const char* name;
  } cases[] = {
      {1, 30, 30, "one second"},
      {8.3, 30, 250, "product just above a whole number"},
      {0.01, 30, 1, "less than one frame"},
      {0, 30, 0, "zero duration"},
      {-1, 30, 0, "negative duration"},
      {1, 0, 0, "zero frame rate"},
      {1, -30, 0, "negative frame rate"},
      {nan, 30, 0, "NaN duration"},
      {1, nan, 0, "NaN frame rate"},
      {inf, 30, 0, "infinite duration"},
      {1e300, 1e300, 0, "product overflows to infinity"},
      {1, 1e19, 0, "count beyond a signed 64-bit integer"},
      {86400, 60, 5'184'000, "a day at the default rate"},
      {86400.02, 60, 0, "beyond a day at the default rate"},
      {1e-200, 1e-200, 0, "product underflows to zero"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<double> times = EffectGraphRenderer::makeFrameTimes(c.duration, c.fps);
    ASSERT_EQ(times.size(), c.count);
    for (std::size_t i = 0; i < times.size(); i += 1 + times.size() / 64) {
      EXPECT_EQ(times[i], static_cast<double>(i) / c.fps);
    }
  }
  const std::vector<double> eightPointThree = EffectGraphRenderer::makeFrameTimes(8.3, 30);
  EXPECT_EQ(eightPointThree.back(), 8.3);
  EXPECT_EQ(EffectGraphRenderer::makeFrameTimes(1, 30).back(), 29.0 / 30);
}

TEST(EffectGraphRendererTest, PlanHasOneFrameAtEachFrameTime) {
  const EventTimeline events = sweep();
  for (const double duration : {0.0, 1.0, 8.3}) {
    SCOPED_TRACE(duration);
    const std::vector<RenderFrame> plan = kRenderer.renderPlan(request(duration, events, TimelineModel()));
    const std::vector<double> times = EffectGraphRenderer::makeFrameTimes(duration, 30);
    ASSERT_EQ(plan.size(), times.size());
    for (std::size_t i = 0; i < plan.size(); ++i) EXPECT_EQ(plan[i].time, times[i]);
  }
}

TEST(EffectGraphRendererTest, RequestsThatCannotBePlannedGiveNoFrames) {
  const EventTimeline events = sweep();
  const double nan = std::nan("");
  const struct {
    double duration;
    double fps;
    const char* name;
  } cases[] = {{-3, 30, "negative duration"},
               {nan, 30, "NaN duration"},
               {1e300, 1e300, "infinite count"},
               {1, 1e19, "count beyond 64 bits"},
               {1e12, 30, "beyond a day of frames"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Aggregate-built viewport: the plan must not rely on `make` having tamed the frame rate.
    const RenderRequest made = RenderRequest::make({.duration = c.duration,
                                                    .events = std::make_shared<const EventTimeline>(events),
                                                    .timeline = TimelineModel(),
                                                    .viewport = RenderViewport{{1, 1}, c.fps},
                                                    .blurMode = MotionBlurQualityMode::export_,
                                                    .sourceEmbedsCursor = false});
    EXPECT_TRUE(kRenderer.renderPlan(made).empty());
  }
}

TEST(EffectGraphRendererTest, RequestMakeRaisesOnlyTheDuration) {
  const RenderViewport slow{{3, 2}, 0};
  for (const double duration : {-1.0, std::nan(""), -0.0}) {
    EXPECT_EQ(RenderRequest::make({.duration = duration,
                                   .events = nullptr,
                                   .timeline = {},
                                   .viewport = slow,
                                   .blurMode = MotionBlurQualityMode::preview,
                                   .sourceEmbedsCursor = false})
                  .duration,
              0);
  }
  const RenderRequest made = RenderRequest::make({.duration = 2.5,
                                                  .events = std::make_shared<const EventTimeline>(sweep()),
                                                  .timeline = TimelineModel(),
                                                  .viewport = slow,
                                                  .blurMode = MotionBlurQualityMode::export_,
                                                  .sourceEmbedsCursor = true});
  EXPECT_EQ(made.duration, 2.5);
  EXPECT_EQ(made.viewport, slow);
  ASSERT_NE(made.events, nullptr);
  EXPECT_EQ(*made.events, sweep());
  EXPECT_EQ(made.blurMode, MotionBlurQualityMode::export_);
  EXPECT_TRUE(made.sourceEmbedsCursor);
  EXPECT_TRUE(kRenderer.renderPlan(made).empty());  // a frame rate of 0 plans nothing
}

TEST(EffectGraphRendererTest, EachFrameCarriesThePlannersStatesOfItsInstant) {
  TimelineModel timeline;
  // Stored out of start order, as a document may hold them, with an overlap to blend.
  timeline.zoomTrack.segments = {zoom(3, 6, 2.2, true, {0.8, 0.2}), zoom(0.5, 4), zoom(1, 2, 1.5, false)};
  timeline.framingTrack.style.padding = 12;
  timeline.motionBlurStyle = MotionBlurStyle::make(0.5);
  const EventTimeline events = sweep();
  const std::vector<RenderFrame> plan = kRenderer.renderPlan(request(7, events, timeline));
  ASSERT_EQ(plan.size(), 210u);
  const FramingRenderState framing = FramingRenderer().state(timeline.framingTrack);
  const MotionBlurPlan blur = MotionBlurEngine().plan(timeline.motionBlurStyle, MotionBlurQualityMode::preview, 60);
  for (const RenderFrame& frame : plan) {
    SCOPED_TRACE(frame.time);
    EXPECT_EQ(frame.camera, kRenderer.cameraAnimator.transform(frame.time, timeline.zoomTrack));
    CursorFrameState cursor = CursorRenderer().frameState(frame.time, events, timeline.cursorTrack.style);
    EXPECT_EQ(frame.cursor, cursor);
    EXPECT_EQ(frame.typing, TypingRenderer().frameState(frame.time, events, timeline.typingTrack.style));
    EXPECT_EQ(frame.framing, framing);
    EXPECT_EQ(frame.motionBlur, blur);
  }
  // The fixture reaches every planner: a zoom, a drawn pointer and chips show somewhere.
  EXPECT_GT(plan[105].camera.scale, 1);
  EXPECT_TRUE(plan[60].cursor.visible);
  EXPECT_TRUE(plan[33].typing.visible);
}

TEST(EffectGraphRendererTest, RebuildingIntoAnEarlierPlanGivesTheFreshPlan) {
  TimelineModel timeline;
  timeline.zoomTrack.segments = {zoom(0.5, 4)};
  const EventTimeline events = sweep();
  // A longer plan with another look first, then a shorter one, then a longer one again.
  RenderPlan reused;
  kRenderer.renderPlan(request(9, events, TimelineModel{}), reused);
  for (const double duration : {4.0, 7.0, 0.0, 7.0}) {
    SCOPED_TRACE(duration);
    kRenderer.renderPlan(request(duration, events, timeline), reused);
    const std::vector<RenderFrame> fresh = kRenderer.renderPlan(request(duration, events, timeline));
    ASSERT_EQ(reused.size(), fresh.size());
    for (std::size_t i = 0; i < fresh.size(); ++i) EXPECT_EQ(reused.frame(i), fresh[i]) << i;
  }
}

TEST(EffectGraphRendererTest, ViewportSizeDoesNotChangeThePlan) {
  TimelineModel timeline;
  timeline.zoomTrack = ZoomTrack::make({zoom(1, 3)});
  const EventTimeline events = sweep();
  RenderRequest full = request(4, events, timeline);
  RenderRequest half = request(4, events, timeline);
  half.viewport.size = {960, 540};
  EXPECT_EQ(kRenderer.renderPlan(full), kRenderer.renderPlan(half));
}

TEST(EffectGraphRendererTest, MotionBlurIsPlannedAtTheDefaultRateForEveryFrameRate) {
  TimelineModel timeline;
  timeline.motionBlurStyle = MotionBlurStyle::make(0.65);
  const EventTimeline events = sweep();
  const struct {
    MotionBlurQualityMode mode;
    int samples;
  } modes[] = {{MotionBlurQualityMode::preview, 4}, {MotionBlurQualityMode::export_, 16}};
  for (const auto& m : modes) {
    const MotionBlurPlan expected = MotionBlurEngine().plan(timeline.motionBlurStyle, m.mode, 60);
    ASSERT_EQ(expected.sampleCount, m.samples);
    EXPECT_NE(expected, MotionBlurEngine().plan(timeline.motionBlurStyle, m.mode, 30));
    const auto at30 = kRenderer.renderPlan(request(2, events, timeline, 30, false, m.mode));
    const auto at60 = kRenderer.renderPlan(request(2, events, timeline, 60, false, m.mode));
    EXPECT_EQ(at30.size(), 60u);
    EXPECT_EQ(at60.size(), 120u);
    for (const auto* plan : {&at30, &at60}) {
      for (const RenderFrame& frame : *plan) EXPECT_EQ(frame.motionBlur, expected);
    }
  }
}

TEST(EffectGraphRendererTest, EmbeddedSystemPointerIsNeverDrawnOrHiddenAgain) {
  CursorStyle style = CursorStyle::readDefaults();
  style.hideWhenIdle = true;
  style.idleHideAfterSeconds = 0.2;
  style.hideDuringZoomSegments = true;
  style.bodyStyle = CursorBodyStyle::touch;
  style.glyphSelectionMode = CursorGlyphSelectionMode::manual;
  style.selectedGlyph = CursorGlyphKind::copy;
  TimelineModel timeline = timelineWithCursor(style);
  timeline.zoomTrack = ZoomTrack::make({zoom(1, 4)});
  const EventTimeline events = sweep(2);

  CursorStyle followsRecording = style;
  followsRecording.hideWhenIdle = false;
  followsRecording.bodyStyle = CursorBodyStyle::pointer;
  followsRecording.hideDuringZoomSegments = false;
  followsRecording.glyphSelectionMode = CursorGlyphSelectionMode::automatic;
  const std::vector<RenderFrame> embedded = kRenderer.renderPlan(request(5, events, timeline, 30, true));
  ASSERT_EQ(embedded.size(), 150u);
  for (const RenderFrame& frame : embedded) {
    SCOPED_TRACE(frame.time);
    CursorFrameState expected = CursorRenderer().frameState(frame.time, events, followsRecording);
    expected.bodyVisible = false;
    EXPECT_EQ(frame.cursor, expected);
  }
  // Inside the zoom and long after the last activity the recorded image is still followed.
  EXPECT_TRUE(embedded[120].cursor.visible);
  EXPECT_TRUE(embedded[120].cursor.appearance.has_value());

  const std::vector<RenderFrame> drawn = kRenderer.renderPlan(request(5, events, timeline, 30, false));
  for (const RenderFrame& frame : drawn) EXPECT_TRUE(frame.cursor.bodyVisible) << frame.time;
  EXPECT_EQ(drawn[20].cursor.glyph, CursorGlyphKind::copy);
  EXPECT_FALSE(drawn[150 - 1].cursor.visible);
}

TEST(EffectGraphRendererTest, ZoomSegmentsHideTheDrawnPointerOnlyWhenTheyZoomIn) {
  CursorStyle style = CursorStyle::readDefaults();
  style.hideWhenIdle = false;
  style.hideDuringZoomSegments = true;
  const EventTimeline events = sweep();
  // Frames at 0.25 s steps; each row lists the frames hidden by one track.
  const struct {
    std::vector<ZoomSegment> segments;
    std::vector<double> hidden;
    const char* name;
  } cases[] = {
      {{zoom(1, 1.5)}, {1, 1.25, 1.5}, "both ends inclusive"},
      {{zoom(1, 1.5, 1.9, false)}, {}, "disabled"},
      {{zoom(1, 1.5, 1.0001)}, {}, "scale 1.0001"},
      {{zoom(1, 1.5, 1.0002)}, {1, 1.25, 1.5}, "scale just above 1.0001"},
      {{zoom(2, 2)}, {2}, "length 0"},
      {{zoom(3, 3.3), zoom(0.5, 1), zoom(0.6, 0.8), zoom(1, 1.2)}, {0.5, 0.75, 1, 3, 3.25}, "unsorted and overlapping"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TimelineModel timeline = timelineWithCursor(style);
    timeline.zoomTrack.segments = c.segments;
    const std::vector<RenderFrame> plan = kRenderer.renderPlan(request(4, events, timeline, 4));
    ASSERT_EQ(plan.size(), 16u);
    for (const RenderFrame& frame : plan) {
      SCOPED_TRACE(frame.time);
      const CursorFrameState drawn = CursorRenderer().frameState(frame.time, events, style);
      const bool hidden = std::find(c.hidden.begin(), c.hidden.end(), frame.time) != c.hidden.end();
      if (!hidden) {
        EXPECT_EQ(frame.cursor, drawn);
        continue;
      }
      // Hidden, without highlight or trail; where and what would have been drawn stays.
      EXPECT_EQ(frame.cursor, CursorFrameState::make({
                                  .position = drawn.position,
                                  .visible = false,
                                  .opacity = 0,
                                  .sizeMultiplier = drawn.sizeMultiplier,
                                  .highlight = ClickHighlightStyle::none,
                                  .highlightProgress = 0,
                                  .highlightIntensity = 0,
                                  .highlightPosition = drawn.highlightPosition,
                                  .glyph = drawn.glyph,
                                  .appearance = drawn.appearance,
                                  .bodyStyle = drawn.bodyStyle,
                                  .bodyVisible = true,
                                  .trailPoints = {},
                                  .trailOpacities = {},
                              }));
    }
  }
  // The hidden state really differs: the click at 2 s runs a highlight and a trail.
  const CursorFrameState atClick = CursorRenderer().frameState(2, events, style);
  EXPECT_NE(atClick.highlight, ClickHighlightStyle::none);
  EXPECT_FALSE(atClick.trailPoints.empty());
}

TEST(EffectGraphRendererTest, EndBehaviourReplaysThePointerAfterItsLastActivity) {
  const EventTimeline events = sweep(5);
  const struct {
    CursorEndBehavior behavior;
    double loopSeconds;
    double frameTime;
    double shownTime;
  } cases[] = {
      {CursorEndBehavior::natural, 1, 6.5, 6.5},
      {CursorEndBehavior::stop, 1, 5, 5},
      {CursorEndBehavior::stop, 1, 5.25, 5},
      {CursorEndBehavior::stop, 1, 7.75, 5},
      {CursorEndBehavior::loopTail, 1, 5, 5},
      {CursorEndBehavior::loopTail, 1, 6.5, 4.5},
      {CursorEndBehavior::loopTail, 1, 7.25, 4.25},
      {CursorEndBehavior::loopTail, 1, 6, 4},
      {CursorEndBehavior::loopTail, 2, 7.5, 5.5 - 2},
      {CursorEndBehavior::stop, 1, 4.75, 4.75},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << rawValue(c.behavior) << " at " << c.frameTime);
    CursorStyle style = CursorStyle::readDefaults();
    style.endBehavior = c.behavior;
    style.endLoopDurationSeconds = c.loopSeconds;
    const std::vector<RenderFrame> plan = kRenderer.renderPlan(request(8, events, timelineWithCursor(style), 4));
    const RenderFrame& frame = plan.at(static_cast<std::size_t>(c.frameTime * 4));
    ASSERT_EQ(frame.time, c.frameTime);
    EXPECT_EQ(frame.cursor, CursorRenderer().frameState(c.shownTime, events, style));
  }
  // The replayed states differ from what the frame's own time would show.
  const CursorStyle plain = plainCursorStyle();
  EXPECT_NE(CursorRenderer().frameState(4.5, events, plain), CursorRenderer().frameState(6.5, events, plain));
}

TEST(EffectGraphRendererTest, ShortActivityLoopsOverTheMinimumLoopLength) {
  CursorStyle style = plainCursorStyle();
  style.endBehavior = CursorEndBehavior::loopTail;
  style.endLoopDurationSeconds = 1.2;
  const EventTimeline events = EventTimeline::make({mouseMove(0, 0.1), mouseMove(0.05, 0.9)}, {}, {});
  const std::vector<RenderFrame> plan = kRenderer.renderPlan(request(1, events, timelineWithCursor(style), 100));
  ASSERT_EQ(plan.size(), 100u);
  // The loop runs over [0, 0.12): 0.07 s after 0.05 s shows the first event, 0.07 to 0.12 s after
  // it the second, and so on around.
  for (const RenderFrame& frame : plan) {
    SCOPED_TRACE(frame.time);
    const double shown = frame.time <= 0.05 ? frame.time : std::fmod(frame.time - 0.05, 0.12);
    EXPECT_EQ(frame.cursor.position.x, shown < 0.05 ? 0.1 : 0.9);
  }
  EXPECT_EQ(plan[20].cursor.position.x, 0.1);  // 0.15 s past the end: 0.03 into the loop
  EXPECT_EQ(plan[25].cursor.position.x, 0.9);  // 0.08 into the loop
}

TEST(EffectGraphRendererTest, EndBehaviourNeedsPointerActivity) {
  CursorStyle style = CursorStyle::readDefaults();
  style.endBehavior = CursorEndBehavior::stop;
  const struct {
    EventTimeline events;
    double lastActivity;  // negative: none
    const char* name;
  } cases[] = {
      {EventTimeline::make({}, {keyPress(0.5, "k")}, {}), -1, "key events only"},
      {EventTimeline::make({mouseMove(0.5, 0.2)}, {}, {cursorState(1.25, cursorAppearance(), 0.6)}), 1.25,
       "pointer state after the last mouse event"},
      {EventTimeline::make({}, {}, {cursorState(0.75, cursorAppearance(), 0.6)}), 0.75, "pointer states only"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<RenderFrame> plan = kRenderer.renderPlan(request(2, c.events, timelineWithCursor(style), 4));
    for (const RenderFrame& frame : plan) {
      SCOPED_TRACE(frame.time);
      const double shown = c.lastActivity >= 0 && frame.time > c.lastActivity ? c.lastActivity : frame.time;
      EXPECT_EQ(frame.cursor, CursorRenderer().frameState(shown, c.events, style));
    }
  }
}

}  // namespace effect_graph_renderer_test
}  // namespace zividadaz
