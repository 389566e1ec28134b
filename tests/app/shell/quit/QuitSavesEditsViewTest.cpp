// Quitting with unsaved edits, in the application as its entry builds it (real services on the
// test desktop, no tray, temporary XDG folders): every road out writes the open project's edits
// before the event loop ends, as the Save command does: Ctrl+Q, the tray's Quit, closing the last
// window, SIGTERM; an end of the event loop that comes around the quit rule (the session
// manager's) still writes them. A write that fails holds the quit, the Editor tab's card showing
// the failure and that the next quit discards the edits, and the next quit goes ahead. Named *ViewTest so that the Xvfb run picks it up too.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/editor/inspector/looks/CameraPiPEdits.h"
#include "app/editor/workspace/EditorWorkspaceModel.h"
#include "app/shell/panels/WorkflowPanelValues.h"
#include "app/shell/tray/TrayMenu.h"
#include "engine/project/ProjectPackage.h"
#include "tests/app/shell/LiveApplication.h"
#include "tests/support/ProjectFixtures.h"
#include "tests/support/TestClip.h"

namespace zividadaz::app {
namespace quit_saves_edits_view_test {

namespace fs = std::filesystem;
using ::zividadaz::testing::LiveApplication;

constexpr double kEditedWidth = 0.33;

double storedCameraWidth(const fs::path& project) {
  return ProjectPackage::load(project).loadEdits().timeline.cameraPiPTrack.style.widthFraction;
}

// The application with a project open in its editor and one edit not yet saved.
struct EditedApplication {
  LiveApplication app;
  fs::path project = app.home.path() / "Demo";
  // Made only by the test: the test desktop has no tray, so the application made none.
  std::unique_ptr<TrayMenu> tray;

  bool open() {
    RecorderAppModel& model = app.model();
    // The bootstrap, started by the main window's first frame, ends in the idle state.
    if (!QTest::qWaitFor([&] { return !model.lifecycleTransitions().empty() && !model.isBusy(); }, 20000)) return false;
    ::zividadaz::testing::writePackage(project, 2);
    ::zividadaz::testing::writeTestClip(project / "screen.mov", {.durationSeconds = 0.5, .withAudio = false});
    bool opened = false;
    model.openProjectSession(project, [&] { opened = true; });
    if (!QTest::qWaitFor([&] { return opened; }, 20000) || model.editorWorkspace() == nullptr) return false;
    CameraPiPEdits(*model.editorWorkspace()).setCameraPiPWidthFraction(kEditedWidth);
    return model.hasUnsavedEdits() && storedCameraWidth(project) != kEditedWidth;
  }

  QQuickWindow& window() { return *app.mainWindow(); }

  void pressCtrlQ() {
    ::zividadaz::app::testing::activateWindow(&window());
    QTest::keyClick(&window(), Qt::Key_Q, Qt::ControlModifier);
  }
};

// Runs the event loop as the entry does, taking `road` out once it turns; the loop's status, or 3
// should the application not end within 20 s.
int runUntilQuit(const std::function<void()>& road) {
  QTimer::singleShot(0, road);
  QTimer watchdog;
  watchdog.setSingleShot(true);
  QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(3); });
  watchdog.start(20000);
  return QCoreApplication::exec();
}

TEST(QuitSavesEditsViewTest, EveryRoadOutWritesTheEditsBeforeTheApplicationEnds) {
  struct Road {
    const char* name;
    std::function<void(EditedApplication&)> take;
  };
  const std::vector<Road> roads{
      {"Ctrl+Q", [](EditedApplication& edited) { edited.pressCtrlQ(); }},
      {"the tray's Quit",
       [](EditedApplication& edited) {
         edited.tray = std::make_unique<TrayMenu>(edited.app.model(), edited.app.session->root().commands(),
                                                  edited.app.session->windows());
         for (QAction* action : edited.tray->menu().actions()) {
           if (action->text() == QStringLiteral("Quit")) action->trigger();
         }
       }},
      {"closing the last window", [](EditedApplication& edited) { edited.window().close(); }},
      {"SIGTERM", [](EditedApplication&) { std::raise(SIGTERM); }},
  };
  for (const Road& road : roads) {
    SCOPED_TRACE(road.name);
    EditedApplication edited;
    ASSERT_TRUE(edited.open()) << edited.app.model().statusMessage().toStdString();

    EXPECT_EQ(runUntilQuit([&] { road.take(edited); }), 0);

    EXPECT_EQ(storedCameraWidth(edited.project), kEditedWidth);
    // Written through the quit's own save, not only at the last moment.
    EXPECT_FALSE(edited.app.model().hasUnsavedEdits());
    EXPECT_EQ(edited.app.model().statusMessage(), QStringLiteral("Project saved."));
  }
}

// The session manager ends the event loop itself, around the quit rule.
TEST(QuitSavesEditsViewTest, AnEndOfTheEventLoopAroundTheQuitStillWritesTheEdits) {
  EditedApplication edited;
  ASSERT_TRUE(edited.open()) << edited.app.model().statusMessage().toStdString();

  EXPECT_EQ(runUntilQuit([] { QCoreApplication::exit(0); }), 0);

  EXPECT_EQ(storedCameraWidth(edited.project), kEditedWidth);
}

TEST(QuitSavesEditsViewTest, AFailedWriteHoldsTheQuitWithTheFailureShownAndTheNextQuitGoesAhead) {
  EditedApplication edited;
  ASSERT_TRUE(edited.open()) << edited.app.model().statusMessage().toStdString();
  RecorderAppModel& model = edited.app.model();
  // A plain file where the project's folder must be: the edits cannot be written.
  const fs::path movedAside = edited.app.home.path() / "Demo moved";
  fs::rename(edited.project, movedAside);
  ::zividadaz::testing::writeText(edited.project, "not a folder");

  // The editor's feedback card, where the user is: the open project shows the Editor tab.
  const auto editorCard = [&]() -> std::optional<WorkflowFeedbackInsightValue> {
    QQuickItem* card = edited.app.find(&edited.window(), "editorFeedback");
    if (card == nullptr || !card->isVisible()) return std::nullopt;
    return card->property("insight").value<WorkflowFeedbackInsightValue>();
  };
  const auto saysNextQuitDiscards = [&] {
    const std::optional<WorkflowFeedbackInsightValue> card = editorCard();
    return card && card->detailItems().contains(QStringLiteral("Quitting again discards the unsaved edits."));
  };

  int quits = 0;
  bool heldWithFailureShown = false;
  std::optional<WorkflowFeedbackInsightValue> heldCard;
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    if (quits == 1 && model.statusMessage() == QStringLiteral("Failed to save project.") && !model.isBusy() &&
        saysNextQuitDiscards()) {
      heldWithFailureShown = edited.window().isVisible() && !model.errorMessage().isEmpty();
      heldCard = editorCard();
      ++quits;
      edited.pressCtrlQ();
    }
  });
  watch.start(20);
  const int status = runUntilQuit([&] {
    ++quits;
    edited.pressCtrlQ();
  });
  watch.stop();

  EXPECT_EQ(status, 0);
  EXPECT_EQ(quits, 2);
  EXPECT_TRUE(heldWithFailureShown);
  // The card on the Editor tab says what failed, why, and what to do, before the second quit.
  ASSERT_TRUE(heldCard);
  EXPECT_EQ(heldCard->message(), QStringLiteral("Failed to save project."));
  EXPECT_TRUE(heldCard->detailItems().contains(model.errorMessage())) << heldCard->detailLine().toStdString();
  EXPECT_EQ(heldCard->badgeTitle(), QStringLiteral("Blocked"));
  EXPECT_NE(storedCameraWidth(movedAside), kEditedWidth);
}

}  // namespace quit_saves_edits_view_test
}  // namespace zividadaz::app
