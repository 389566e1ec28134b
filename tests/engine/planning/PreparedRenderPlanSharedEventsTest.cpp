// A prepared plan over shared events: it holds them, so it keeps planning what it was prepared
// from after its request is gone and its session's events were replaced; a request without events
// plans as one with none.
#include "engine/planning/PreparedRenderPlan.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "engine/session/EditorSession.h"
#include "tests/support/LongRecording.h"

namespace zividadaz {
namespace prepared_render_plan_shared_events_test {

const EffectGraphRenderer kRenderer(CameraAnimator::make({.transitionFraction = 0.22,
                                                          .minimumTransitionDuration = 0.12}),
                                    CursorRenderer(), TypingRenderer(), FramingRenderer(), MotionBlurEngine());

RenderRequest requestOver(std::shared_ptr<const EventTimeline> events, double seconds) {
  return RenderRequest::make({.duration = seconds,
                              .events = std::move(events),
                              .timeline = testing::longRecordingTimeline(seconds),
                              .viewport = RenderViewport::make({1920, 1080}, 30),
                              .blurMode = MotionBlurQualityMode::preview,
                              .sourceEmbedsCursor = false});
}

TEST(PreparedRenderPlanSharedEventsTest, APlanOutlivesItsRequestAndTheSessionsEventsBeingReplaced) {
  constexpr double kSeconds = 20;
  EditorSession session(ProjectPackage("/nowhere", ProjectManifest{}), testing::longRecordingEvents(kSeconds), {},
                        InspectorState{"Zoom"}, PreviewPerformanceProfile{});
  const std::vector<RenderFrame> expected = kRenderer.renderPlan(requestOver(session.sharedEvents(), kSeconds));

  std::optional<RenderRequest> request = requestOver(session.sharedEvents(), kSeconds);
  const PreparedRenderPlan prepared = kRenderer.prepare(*request);
  request.reset();
  session.setEvents(EventTimeline{});  // the session's former events now live in the plan alone

  ASSERT_EQ(prepared.size(), expected.size());
  RenderFrame frame;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    prepared.readFrame(i, frame);
    ASSERT_EQ(frame, expected[i]) << "frame " << i;
  }
}

TEST(PreparedRenderPlanSharedEventsTest, ARequestWithoutEventsPlansAsOneWithNone) {
  const RenderRequest none = requestOver(nullptr, 3);
  const RenderRequest empty = requestOver(std::make_shared<const EventTimeline>(), 3);
  EXPECT_EQ(kRenderer.renderPlan(none), kRenderer.renderPlan(empty));
  const PreparedRenderPlan prepared = kRenderer.prepare(none);
  ASSERT_EQ(prepared.size(), 90u);
  EXPECT_EQ(prepared.frame(45), kRenderer.renderPlan(empty)[45]);
}

}  // namespace prepared_render_plan_shared_events_test
}  // namespace zividadaz
