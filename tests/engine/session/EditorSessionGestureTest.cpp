// A pointer drag that edits as it goes is one undo step, however many changes it makes.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/session/EditorSession.h"

namespace zividadaz {
namespace editor_session_gesture_test {

EditorSession emptySession() {
  return EditorSession(ProjectPackage("/nonexistent/project", ProjectManifest{}), EventTimeline{}, EditsDocument{},
                       InspectorState{"Crop"}, PreviewPerformanceProfile{});
}

void setCropX(EditorSession& session, double x) {
  session.mutateTimeline([x](TimelineModel& t) { t.cropTrack.region = CropRegion::make({x, 0, 0.5, 0.5}); });
}

// The crop x of every document reachable by undo, oldest first, ending with the current one.
std::vector<double> undoTrail(const EditorSession& session) {
  EditorSession copy = session;
  std::vector<double> trail{copy.edits.timeline.cropTrack.region.x};
  while (copy.undo()) trail.insert(trail.begin(), copy.edits.timeline.cropTrack.region.x);
  return trail;
}

std::size_t redoDepth(const EditorSession& session) {
  EditorSession copy = session;
  std::size_t depth = 0;
  while (copy.redo()) ++depth;
  return depth;
}

TEST(EditorSessionGestureTest, ALongDragIsOneStepAndKeepsTheOlderHistory) {
  EditorSession session = emptySession();
  for (int i = 1; i <= 100; ++i) setCropX(session, i / 1000.0);
  const std::vector<double> before = undoTrail(session);
  ASSERT_EQ(before.size(), 101u);

  session.beginGesture();
  for (int i = 1; i <= 120; ++i) setCropX(session, 0.2 + i / 1000.0);
  session.endGesture();

  std::vector<double> expected(before.begin() + 1, before.end());  // the newest 100 steps stay
  expected.push_back(0.32);
  EXPECT_EQ(undoTrail(session), expected);
  ASSERT_TRUE(session.undo());
  EXPECT_EQ(session.edits.timeline.cropTrack.region.x, 0.1);  // where the drag began
  ASSERT_TRUE(session.redo());
  EXPECT_EQ(session.edits.timeline.cropTrack.region.x, 0.32);
}

TEST(EditorSessionGestureTest, AGestureWithoutANetChangeLeavesNoStep) {
  struct Case {
    const char* name;
    std::vector<double> changes;  // crop x written during the gesture, which starts at 0.1
  };
  const Case cases[] = {
      {"a click that writes the same value", {0.1}},
      {"no change at all", {}},
      {"out and back", {0.15, 0.3, 0.1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EditorSession fresh = emptySession();
    setCropX(fresh, 0.2);
    setCropX(fresh, 0.1);
    setCropX(fresh, 0.05);
    ASSERT_TRUE(fresh.undo());  // at 0.1, 0.05 redoable
    const std::vector<double> trail = undoTrail(fresh);

    fresh.beginGesture();
    for (double x : c.changes) setCropX(fresh, x);
    fresh.endGesture();

    EXPECT_EQ(undoTrail(fresh), trail);
    EXPECT_EQ(redoDepth(fresh), 1u);
  }
}

TEST(EditorSessionGestureTest, ANoOpGestureAtTheLimitKeepsTheOldestStep) {
  EditorSession session = emptySession();
  for (int i = 1; i <= 100; ++i) setCropX(session, i / 1000.0);
  const std::vector<double> before = undoTrail(session);
  session.beginGesture();
  setCropX(session, 0.5);
  setCropX(session, 0.1);
  session.endGesture();
  EXPECT_EQ(undoTrail(session), before);
}

TEST(EditorSessionGestureTest, EditsOutsideAGestureAreStepsEach) {
  EditorSession session = emptySession();
  session.endGesture();  // without a begin: nothing
  session.beginGesture();
  session.beginGesture();  // nested scopes are one gesture
  setCropX(session, 0.1);
  session.endGesture();
  setCropX(session, 0.2);
  session.endGesture();
  setCropX(session, 0.3);
  setCropX(session, 0.4);
  EXPECT_FALSE(session.isInGesture());
  EXPECT_EQ(undoTrail(session), (std::vector<double>{0, 0.2, 0.3, 0.4}));
}

TEST(EditorSessionGestureTest, AnUndoInsideAGestureClosesItsStep) {
  EditorSession session = emptySession();
  session.beginGesture();
  setCropX(session, 0.1);
  setCropX(session, 0.2);
  ASSERT_TRUE(session.undo());
  EXPECT_EQ(session.edits.timeline.cropTrack.region.x, 0);
  setCropX(session, 0.3);
  setCropX(session, 0.4);
  session.endGesture();
  EXPECT_EQ(undoTrail(session), (std::vector<double>{0, 0.4}));
}

TEST(EditorSessionGestureTest, AFailedEditInsideAGestureRecordsNothing) {
  EditorSession session = emptySession();
  session.beginGesture();
  EXPECT_ANY_THROW(session.mutateTimeline([](TimelineModel& t) {
    t.cropTrack.region.x = 0.5;
    throw std::runtime_error("refused");
  }));
  setCropX(session, 0.2);
  setCropX(session, 0.3);
  session.endGesture();
  EXPECT_EQ(undoTrail(session), (std::vector<double>{0, 0.3}));
}

}  // namespace editor_session_gesture_test
}  // namespace zividadaz
