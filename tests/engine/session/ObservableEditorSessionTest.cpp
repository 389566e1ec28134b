#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/session/EditorSessionError.h"
#include "engine/session/ObservableEditorSession.h"
#include "tests/engine/timeline/tracks/VideoTrackFixtures.h"
#include "tests/support/EventFixtures.h"
#include "tests/support/ProjectFixtures.h"
#include "tests/support/TemporaryFolder.h"

namespace zividadaz {
namespace observable_editor_session_test {

using testing::failureOf;
using testing::fixedId;
using testing::TemporaryFolder;

// Records every notice together with what the session showed at that moment.
struct Notices {
  explicit Notices(ObservableEditorSession& session)
      : subscription(session.subscribe([this, &session](SessionChange change) {
          log.push_back(std::string(change == SessionChange::willChange ? "will" : "did") +
                        (session.canUndo() ? " undoable" : ""));
        })) {}

  std::vector<std::string> log;
  Subscription subscription;
};

bool undo(ObservableEditorSession& session) {
  return session.perform([](EditorSession& s) { return s.undo(); });
}

bool redo(ObservableEditorSession& session) {
  return session.perform([](EditorSession& s) { return s.redo(); });
}

ObservableEditorSession openedSession(const TemporaryFolder& folder) {
  testing::writePackage(folder.path(), 2);
  return ObservableEditorSession(EditorSession::open(ProjectPackage::load(folder.path())));
}

TEST(ObservableEditorSessionTest, EveryOperationNotifiesBeforeAndAfterEvenWhenNothingChanges) {
  const TemporaryFolder folder;
  testing::writePackage(folder.path(), 2);
  ObservableEditorSession session(EditorSession::open(ProjectPackage::load(folder.path())));
  const std::pair<const char*, std::function<void()>> operations[] = {
      {"undo without history", [&] { EXPECT_FALSE(undo(session)); }},
      {"redo without history", [&] { EXPECT_FALSE(redo(session)); }},
      {"save", [&] { session.perform([](EditorSession& s) { s.save(); }); }},
      {"unknown segment",
       [&] { session.perform([](EditorSession& s) { s.setZoomMode(fixedId(9), ZoomMode::manual); }); }},
      {"delete unknown segment",
       [&] { session.perform([](EditorSession& s) { s.deleteZoomSegment(fixedId(9)); }); }},
      {"disable unknown segment",
       [&] { session.perform([](EditorSession& s) { s.disableZoomSegment(fixedId(9)); }); }},
      {"same export aspect",
       [&] { session.perform([](EditorSession& s) { s.setSelectedExportAspect(std::nullopt); }); }},
      {"inspector", [&] { session.setInspector(InspectorState{"Crop"}); }},
      {"preview settings",
       [&] {
         session.setPreviewPerformance({false, false});
       }},
      {"events", [&] { session.setEvents(EventTimeline{}); }},
      {"edits", [&] { session.setEdits(session.edits()); }},
  };
  for (const auto& [name, operation] : operations) {
    SCOPED_TRACE(name);
    Notices notices(session);
    operation();
    EXPECT_EQ(notices.log, (std::vector<std::string>{"will", "did"}));
  }
  EXPECT_EQ(session.inspector().selectedTrack, "Crop");
  EXPECT_EQ(session.previewPerformance(), (PreviewPerformanceProfile{false, false}));
}

TEST(ObservableEditorSessionTest, ATimelineEditIsUndoableAndSeenByEveryObserver) {
  const TemporaryFolder folder;
  ObservableEditorSession session = openedSession(folder);
  // An observer that cares only for the inspector hears a timeline edit too.
  Notices inspectorWatcher(session);
  Notices timelineWatcher(session);

  session.mutateTimeline([](TimelineModel& t) { t.motionBlurStyle.intensity = 0.4; });

  EXPECT_EQ(inspectorWatcher.log, (std::vector<std::string>{"will", "did undoable"}));
  EXPECT_EQ(timelineWatcher.log, inspectorWatcher.log);
  EXPECT_EQ(session.edits().timeline.motionBlurStyle.intensity, 0.4);

  EXPECT_TRUE(undo(session));
  EXPECT_FALSE(session.canUndo());
  EXPECT_TRUE(session.canRedo());
  EXPECT_TRUE(redo(session));
  EXPECT_EQ(session.edits().timeline.motionBlurStyle.intensity, 0.4);
}

TEST(ObservableEditorSessionTest, AssigningTheEditsRecordsNoStep) {
  const TemporaryFolder folder;
  ObservableEditorSession session = openedSession(folder);
  EditsDocument edits = session.edits();
  edits.timeline.motionBlurStyle.intensity = 0.4;
  session.setEdits(edits);
  EXPECT_EQ(session.edits(), edits);
  EXPECT_FALSE(session.canUndo());
}

TEST(ObservableEditorSessionTest, AFailedEditNotifiesThenPassesItsErrorOnAndChangesNothing) {
  const TemporaryFolder folder;
  ObservableEditorSession session = openedSession(folder);
  session.mutateTimeline([](TimelineModel& t) { t.zoomTrack.add(ZoomSegment{}); });
  const EditsDocument before = session.edits();
  Notices notices(session);

  EXPECT_EQ(failureOf([&] { session.perform([](EditorSession& s) { s.splitVideoClip(fixedId(9), 1, 60); }); }),
            "other: Clip not found.");
  EXPECT_THROW(session.mutateTimeline([](TimelineModel& t) { t.cropTrack.region.width = std::nan(""); }),
               EditorSessionError);

  EXPECT_EQ(notices.log, (std::vector<std::string>{"will undoable", "did undoable", "will undoable", "did undoable"}));
  EXPECT_EQ(session.edits(), before);
  EXPECT_TRUE(undo(session));
  EXPECT_FALSE(session.canUndo());  // the failed edits left no step
}

TEST(ObservableEditorSessionTest, SnapshotsAreIndependentCopies) {
  const TemporaryFolder folder;
  ObservableEditorSession session = openedSession(folder);
  session.perform([](EditorSession& s) { s.setSelectedExportAspect(ExportAspectPreset::square1x1); });
  EditorSession snapshot = session.snapshot();
  EXPECT_TRUE(snapshot.canUndo());
  EXPECT_TRUE(snapshot.undo());
  EXPECT_EQ(session.edits().exportSettings.selectedAspect, ExportAspectPreset::square1x1);
  EXPECT_TRUE(session.canUndo());
  EXPECT_EQ(session.prepareReframedTimeline({1920, 1080}, ExportAspectPreset::square1x1),
            snapshot.prepareReframedTimeline({1920, 1080}, ExportAspectPreset::square1x1));
}

TEST(ObservableEditorSessionTest, OpeningAnInvalidPackageMakesNothing) {
  const TemporaryFolder folder;
  testing::writePackage(folder.path(), 2);
  const ProjectPackage package = ProjectPackage::load(folder.path());
  std::filesystem::remove(folder.path() / "screen.mov");
  std::unique_ptr<ObservableEditorSession> opened;
  EXPECT_EQ(failureOf([&] { opened = ObservableEditorSession::open(package); }),
            "Required project file is missing: screen.mov");
  EXPECT_EQ(opened.get(), nullptr);

  testing::writePackage(folder.path(), 2);
  opened = ObservableEditorSession::open(package);
  ASSERT_NE(opened.get(), nullptr);
  EXPECT_EQ(opened->inspector().selectedTrack, "Zoom");
}

}  // namespace observable_editor_session_test
}  // namespace zividadaz
