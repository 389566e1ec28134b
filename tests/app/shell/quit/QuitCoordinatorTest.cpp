// When the application may end: a quit saves a running recording, cancels an export and writes
// the open project's unsaved edits before it ends the application, and a failed write holds it
// once; closing the main window hides it unless nothing runs and no tray keeps the application
// reachable.
#include <gtest/gtest.h>

#include "app/shell/quit/QuitCoordinator.h"
#include "app/shell/quit/ShellActivity.h"
#include "tests/app/shell/ShellRootFixture.h"

namespace zividadaz::app {
namespace quit_coordinator_test {

using ::zividadaz::testing::ScriptedActivity;

struct Fixture {
  ScriptedActivity activity;
  int quits = 0;
  QuitCoordinator coordinator{activity, [this] { ++quits; }};
};

TEST(QuitCoordinatorTest, AnIdleApplicationQuitsAtOnce) {
  Fixture fixture;
  fixture.coordinator.requestQuit();
  EXPECT_EQ(fixture.quits, 1);
  EXPECT_EQ(fixture.activity.stops, 0);
  fixture.coordinator.requestQuit();
  EXPECT_EQ(fixture.quits, 1);
}

TEST(QuitCoordinatorTest, ARecordingIsStoppedAndSavedBeforeTheApplicationEnds) {
  Fixture fixture;
  fixture.activity.recording = true;
  fixture.coordinator.requestQuit();
  EXPECT_EQ(fixture.activity.stops, 1);
  EXPECT_EQ(fixture.quits, 0);

  // The stop runs: still recording while busy, then the project is saved.
  fixture.activity.set(true, true, false);
  fixture.coordinator.requestQuit();
  EXPECT_EQ(fixture.activity.stops, 1);
  EXPECT_EQ(fixture.quits, 0);
  fixture.activity.set(false, false, false);
  EXPECT_EQ(fixture.quits, 1);
}

TEST(QuitCoordinatorTest, AStartInProgressBecomesARecordingThatIsThenStopped) {
  Fixture fixture;
  fixture.activity.busy = true;
  fixture.coordinator.requestQuit();
  EXPECT_EQ(fixture.activity.stops, 0);
  fixture.activity.set(true, false, false);
  EXPECT_EQ(fixture.activity.stops, 1);
  EXPECT_EQ(fixture.quits, 0);
  fixture.activity.set(false, false, false);
  EXPECT_EQ(fixture.quits, 1);
}

TEST(QuitCoordinatorTest, AnExportIsCancelledOnceAndTheApplicationEndsWhenItHasStopped) {
  Fixture fixture;
  fixture.activity.exporting = true;
  fixture.coordinator.requestQuit();
  fixture.activity.set(false, false, true);
  EXPECT_EQ(fixture.activity.cancels, 1);
  EXPECT_EQ(fixture.quits, 0);
  fixture.activity.set(false, false, false);
  EXPECT_EQ(fixture.quits, 1);
}

TEST(QuitCoordinatorTest, UnsavedEditsAreWrittenLastAndTheApplicationEndsOnceTheyAre) {
  Fixture fixture;
  fixture.activity.unsavedEdits = true;
  fixture.activity.recording = true;
  fixture.coordinator.requestQuit();
  // The stopped recording comes first: its project is what is open afterwards.
  EXPECT_EQ(fixture.activity.saves, 0);
  fixture.activity.set(false, false, false);
  EXPECT_EQ(fixture.activity.saves, 1);
  EXPECT_EQ(fixture.quits, 0);

  // The save's own busy state, and another quit, start no second save.
  fixture.activity.set(false, true, false);
  fixture.coordinator.requestQuit();
  fixture.activity.set(false, false, false);
  EXPECT_EQ(fixture.activity.saves, 1);

  // Edits made while it was written are written next.
  fixture.activity.pendingSave(true);
  EXPECT_EQ(fixture.activity.saves, 2);
  EXPECT_EQ(fixture.quits, 0);
  fixture.activity.finishSave(true);
  EXPECT_EQ(fixture.quits, 1);
  EXPECT_EQ(fixture.activity.immediateSaves, 0);
}

TEST(QuitCoordinatorTest, AFailedSaveHoldsTheQuitOnceAndShowsTheMainWindow) {
  Fixture fixture;
  int shows = 0;
  QObject::connect(&fixture.coordinator, &QuitCoordinator::showMainWindowRequested, [&shows] { ++shows; });
  fixture.activity.unsavedEdits = true;
  fixture.coordinator.requestQuit();
  EXPECT_EQ(fixture.activity.discardWarnings, 0);
  fixture.activity.finishSave(false);
  EXPECT_EQ(fixture.quits, 0);
  EXPECT_EQ(shows, 1);
  // Before the next quit goes ahead, the user is told it will.
  EXPECT_EQ(fixture.activity.discardWarnings, 1);
  EXPECT_FALSE(fixture.coordinator.isQuitting());
  EXPECT_FALSE(fixture.coordinator.hasEnded());

  // Held, nothing follows the states any more.
  fixture.activity.set(false, false, false);
  EXPECT_EQ(fixture.activity.saves, 1);

  // The next quit tries again and goes ahead whatever its save does.
  fixture.coordinator.requestQuit();
  EXPECT_EQ(fixture.activity.saves, 2);
  fixture.activity.finishSave(false);
  EXPECT_EQ(fixture.quits, 1);
  EXPECT_EQ(shows, 1);
}

TEST(QuitCoordinatorTest, AnEndAroundTheQuitWritesUnsavedEditsAtOnceUnlessASaveIsOnItsWay) {
  struct Case {
    const char* name;
    bool unsaved;
    bool saveOnItsWay;
    int expected;
  };
  const std::vector<Case> cases = {
      {"unsaved", true, false, 1},
      {"nothing to write", false, false, 0},
      {"save on its way", true, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture fixture;
    fixture.activity.unsavedEdits = c.unsaved;
    if (c.saveOnItsWay) fixture.coordinator.requestQuit();
    fixture.coordinator.saveBeforeExit();
    EXPECT_EQ(fixture.activity.immediateSaves, c.expected);
  }
}

TEST(QuitCoordinatorTest, ClosingTheMainWindowQuitsOnlyWithoutATrayAndWhileIdle) {
  struct Case {
    const char* name;
    bool hasTray;
    bool recording;
    bool busy;
    bool exporting;
    QuitCoordinator::MainWindowClose expected;
  };
  using Close = QuitCoordinator::MainWindowClose;
  const std::vector<Case> cases = {
      {"tray, idle", true, false, false, false, Close::hide},
      {"no tray, idle", false, false, false, false, Close::quit},
      {"no tray, recording", false, true, false, false, Close::hide},
      {"no tray, stopping", false, true, true, false, Close::hide},
      {"no tray, exporting", false, false, false, true, Close::hide},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture fixture;
    fixture.activity.set(c.recording, c.busy, c.exporting);
    EXPECT_EQ(fixture.coordinator.closeMainWindow(c.hasTray), c.expected);
    EXPECT_EQ(fixture.quits, 0);
  }
}

TEST(QuitCoordinatorTest, WithoutATrayAWindowHiddenWhileWorkRanComesBackWhenItEnds) {
  Fixture fixture;
  int shows = 0;
  QObject::connect(&fixture.coordinator, &QuitCoordinator::showMainWindowRequested, [&shows] { ++shows; });
  fixture.activity.set(false, false, true);
  ASSERT_EQ(fixture.coordinator.closeMainWindow(false), QuitCoordinator::MainWindowClose::hide);
  fixture.activity.set(false, false, true);
  EXPECT_EQ(shows, 0);
  fixture.activity.set(false, false, false);
  EXPECT_EQ(shows, 1);
  fixture.activity.set(false, false, false);
  EXPECT_EQ(shows, 1);
  EXPECT_EQ(fixture.quits, 0);
}

}  // namespace quit_coordinator_test
}  // namespace zividadaz::app
