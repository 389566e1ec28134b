// The display ending under the application (its X server gone): Qt's X11 platform ends the process
// at once, no quit road runs, and the edits not yet saved must still be there at the next open.
// The application runs in a process of its own on an X server of the test's own, which the test
// ends; then the project is opened again in the application as its entry builds it. Named
// *ViewTest so that the Xvfb run picks it up too.
#include <gtest/gtest.h>

#include <QTest>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "app/editor/workspace/EditorWorkspaceModel.h"
#include "app/shell/panels/WorkflowPanelValues.h"
#include "engine/project/EditsRecoveryFile.h"
#include "engine/project/ProjectPackage.h"
#include "tests/app/shell/LiveApplication.h"
#include "tests/support/PrivateXServer.h"
#include "tests/support/ProcessRunner.h"
#include "tests/support/ProjectFixtures.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/TestClip.h"

namespace zividadaz::app {
namespace lost_display_keeps_edits_view_test {

namespace fs = std::filesystem;

constexpr double kEditedWidth = 0.33;  // the victim's edit

TEST(LostDisplayKeepsEditsViewTest, EditsMadeBeforeTheDisplayEndedAreRestoredAtTheNextOpen) {
  ::zividadaz::testing::TemporaryFolder victimHome;
  const fs::path project = victimHome.path() / "Demo";
  ::zividadaz::testing::writePackage(project, 2);
  ::zividadaz::testing::writeTestClip(project / "screen.mov", {.durationSeconds = 0.5, .withAudio = false});
  const ProjectPackage package = ProjectPackage::load(project);
  const double storedWidth = package.loadEdits().timeline.cameraPiPTrack.style.widthFraction;
  ASSERT_NE(storedWidth, kEditedWidth);

  std::optional<::zividadaz::testing::PrivateXServer> display(std::in_place, 1280, 800);
  ASSERT_TRUE(display->running());
  const fs::path& home = victimHome.path();
  const int victim = ::zividadaz::testing::startProcessAwaitingOutput(
      {"/usr/bin/env", "DISPLAY=" + display->displayName(), "QT_QPA_PLATFORM=xcb", "HOME=" + home.string(),
       "XDG_CONFIG_HOME=" + (home / "config").string(), "XDG_CACHE_HOME=" + (home / "cache").string(),
       "XDG_DATA_HOME=" + (home / "data").string(), "XDG_VIDEOS_DIR=" + (home / "Videos").string(),
       ZIVIDADAZ_EDITING_VICTIM, project.string()});
  ASSERT_GT(victim, 0) << "the application did not open the project and edit it";

  // The edit is more than 2 s old when the display ends.
  std::this_thread::sleep_for(std::chrono::milliseconds(2500));
  display.reset();
  const std::optional<int> status = ::zividadaz::testing::waitForExit(victim, std::chrono::seconds(30));
  if (!status) ::zividadaz::testing::killAndReap(victim);
  ASSERT_TRUE(status) << "the application outlived its display";
  EXPECT_NE(*status, 0);  // Qt's X11 platform ends it with a failure, not through a quit

  // No quit road ran: the edits document is as it was, and the recovery copy holds the edit.
  EXPECT_EQ(package.loadEdits().timeline.cameraPiPTrack.style.widthFraction, storedWidth);
  const std::optional<EditsDocument> copy = EditsRecoveryFile(package).read();
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->timeline.cameraPiPTrack.style.widthFraction, kEditedWidth);

  // The next open restores it, says so where the user is, and counts it unsaved.
  ::zividadaz::testing::LiveApplication app;
  RecorderAppModel& model = app.model();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !model.lifecycleTransitions().empty() && !model.isBusy(); }, 20000));
  bool opened = false;
  model.openProjectSession(project, [&] { opened = true; });
  ASSERT_TRUE(QTest::qWaitFor([&] { return opened; }, 20000));
  ASSERT_NE(model.editorWorkspace(), nullptr) << model.errorMessage().toStdString();
  EXPECT_EQ(model.editorWorkspace()->cameraPiPStyle().widthFraction, kEditedWidth);
  EXPECT_TRUE(model.hasUnsavedEdits());
  EXPECT_TRUE(model.statusMessage().endsWith(QStringLiteral("Restored unsaved edits.")))
      << model.statusMessage().toStdString();
  std::optional<WorkflowFeedbackInsightValue> card;
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        QQuickItem* item = app.find(app.mainWindow(), "editorFeedback");
        if (item == nullptr || !item->isVisible()) return false;
        card = item->property("insight").value<WorkflowFeedbackInsightValue>();
        return true;
      },
      10000));
  ASSERT_TRUE(card);
  EXPECT_EQ(card->message(), QStringLiteral("Restored unsaved edits."));
}

}  // namespace lost_display_keeps_edits_view_test
}  // namespace zividadaz::app
