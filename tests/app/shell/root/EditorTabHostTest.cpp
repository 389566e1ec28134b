// The Editor tab's host over the recorder model of the recording fakes and a preview window
// controller with a scripted window: choosing a project, the detached preview's toggle, the
// empty state's values and where the editor view's actions go.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/editor/detached/EditorPreviewWindowController.h"
#include "app/editor/workspace/EditorWorkspaceModel.h"
#include "app/recorder/model/RecorderAppModel.h"
#include "app/shell/root/EditorTabHost.h"
#include "app/shortcuts/MemoryShortcutConfigurationStore.h"
#include "app/shortcuts/ShortcutManager.h"
#include "tests/app/recorder/RecordingRoadFixture.h"
#include "tests/app/shell/ShellRootFixture.h"

namespace zividadaz::app {
namespace editor_tab_host_test {

namespace fs = std::filesystem;
using ::zividadaz::testing::RecorderModelFixture;

// A detached preview window that only notes what it is asked, in the rig's shared event list.
class ScriptedPreviewWindow final : public EditorPreviewWindowHosting {
 public:
  explicit ScriptedPreviewWindow(std::vector<std::string>& events) : events_(events) {}

  QQuickWindow* previewWindow() const override { return nullptr; }
  void attachMainWindow(QQuickWindow*) override {}
  void presentPreviewWindow(EditorWorkspaceModel*, std::function<void()>, std::function<void()>,
                            std::function<void()> onClose) override {
    events_.push_back("show window");
    onClose_ = std::move(onClose);
  }
  void focusPreviewWindow() override { events_.push_back("focus window"); }
  void closePreviewWindow() override {
    events_.push_back("close window");
    if (auto close = std::exchange(onClose_, {})) close();
  }

 private:
  std::vector<std::string>& events_;
  std::function<void()> onClose_;
};

// The host over a bootstrapped recorder (a display armed) with a spy behind every service.
struct HostRig {
  HostRig() {
    started = road.start();
    host = std::make_unique<EditorTabHost>(EditorTabHostServices{
        .model = *road.model,
        .exportRun = *road.exportRun,
        .previewWindowController = preview,
        .shortcutManager = shortcuts,
        .projectChooser = chooser,
        .revealer = revealer,
        .openWindow = [this](const QString& id) { openedWindows.push_back(id); },
        .setPreviewMaximized =
            [this](bool maximized) {
              events.push_back(maximized ? "maximise" : "restore");
              isPreviewMaximized = maximized;
            },
        .isPreviewMaximized = [this] { return isPreviewMaximized; },
    });
  }

  RecorderAppModel& model() { return *road.model; }
  // Opens a project through the model and tells the controller, as the main window does.
  bool openProject(const std::string& name) {
    const bool opened = RecorderModelFixture::runToEnd(
        [&](RecorderAppModel::Done done) { model().openProjectSession(road.fixture.writeProject(name), std::move(done)); });
    preview.syncWorkspace(model().editorWorkspace());
    return opened && model().editorWorkspace() != nullptr;
  }

  ::zividadaz::testing::RecordingRoad road;
  bool started = false;
  std::vector<std::string> events;
  EditorPreviewWindowController preview{std::make_unique<ScriptedPreviewWindow>(events), [] {}, [](QWindow*) {}};
  ShortcutManager shortcuts{std::make_unique<MemoryShortcutConfigurationStore>()};
  ::zividadaz::testing::ScriptedFolderChooser chooser;
  ::zividadaz::testing::RevealSpy revealer;
  std::vector<QString> openedWindows;
  bool isPreviewMaximized = false;
  std::unique_ptr<EditorTabHost> host;
};

TEST(EditorTabHostTest, ACancelledChooserOpensNothingAndAChosenFolderOpensOnce) {
  HostRig rig;
  ASSERT_TRUE(rig.started);
  QSignalSpy workspaces(rig.host.get(), &EditorTabHost::workspaceChanged);

  rig.host->chooseProjectToOpen();
  QTest::qWait(50);
  ASSERT_EQ(rig.chooser.asked, std::vector<fs::path>{rig.road.projectRoot()});
  EXPECT_EQ(workspaces.count(), 0);
  EXPECT_EQ(rig.host->workspace(), nullptr);
  EXPECT_TRUE(rig.model().errorMessage().isEmpty());

  const fs::path demo = rig.road.fixture.writeProject("Demo");
  rig.chooser.answer = demo;
  rig.host->chooseProjectToOpen();
  ASSERT_TRUE(RecorderModelFixture::waitUntil([&] { return rig.host->workspace() != nullptr; }));
  QTest::qWait(50);
  EXPECT_EQ(workspaces.count(), 1);
  EXPECT_EQ(rig.host->workspace()->sessionModel().package().rootURL(), demo);

  // With a project open, a cancelled chooser keeps it; another folder replaces it.
  EditorWorkspaceModel* const first = rig.host->workspace();
  rig.chooser.answer.reset();
  rig.host->chooseProjectToOpen();
  QTest::qWait(50);
  EXPECT_EQ(rig.host->workspace(), first);
  const fs::path other = rig.road.fixture.writeProject("Other");
  rig.chooser.answer = other;
  rig.host->chooseProjectToOpen();
  ASSERT_TRUE(RecorderModelFixture::waitUntil([&] { return workspaces.count() == 2; }));
  EXPECT_EQ(rig.host->workspace()->sessionModel().package().rootURL(), other);
}

TEST(EditorTabHostTest, OpenProjectIsOffWhileTheRecorderIsBusyOrRecording) {
  HostRig rig;
  ASSERT_TRUE(rig.started);
  EXPECT_TRUE(rig.host->canOpenProject()) << "idle";

  // Arming runs the checks first: busy until the countdown is armed.
  bool armed = false;
  rig.model().armRecordingCountdown(1, false, [&] { armed = true; });
  EXPECT_TRUE(rig.model().isBusy());
  EXPECT_FALSE(rig.host->canOpenProject()) << "arming";
  ASSERT_TRUE(RecorderModelFixture::waitUntil([&] { return armed; }));
  rig.road.fixture.scheduler->advance(std::chrono::seconds(1));
  ASSERT_TRUE(RecorderModelFixture::waitUntil([&] { return rig.model().isRecording() && !rig.model().isBusy(); }));
  EXPECT_FALSE(rig.host->canOpenProject()) << "recording";

  bool stopped = false;
  rig.model().stopRecording(RecorderAppModel::RecordingStopReason::manual, [&] { stopped = true; });
  EXPECT_FALSE(rig.host->canOpenProject()) << "stopping";
  ASSERT_TRUE(RecorderModelFixture::waitUntil([&] { return stopped; }));
  EXPECT_TRUE(rig.host->canOpenProject()) << "stopped";
}

TEST(EditorTabHostTest, UndockingWithoutAWorkspaceOnlyMaximisesThePreview) {
  HostRig rig;
  ASSERT_TRUE(rig.started);
  rig.host->togglePreviewUndocked();
  EXPECT_EQ(rig.events, std::vector<std::string>{"maximise"});
  EXPECT_TRUE(rig.isPreviewMaximized);
  EXPECT_FALSE(rig.host->isPreviewUndocked());
}

// Docking puts the stage back as it was before the undock, whether the toggle docks or the
// preview window is closed.
TEST(EditorTabHostTest, UndockingMaximisesFirstAndDockingBackRestoresTheStage) {
  HostRig rig;
  ASSERT_TRUE(rig.started);
  ASSERT_TRUE(rig.openProject("Demo"));
  QSignalSpy undocked(rig.host.get(), &EditorTabHost::previewUndockedChanged);

  rig.host->togglePreviewUndocked();
  EXPECT_EQ(rig.events, (std::vector<std::string>{"maximise", "show window"}));
  EXPECT_TRUE(rig.host->isPreviewUndocked());

  rig.host->togglePreviewUndocked();
  EXPECT_EQ(rig.events, (std::vector<std::string>{"maximise", "show window", "close window", "restore"}));
  EXPECT_FALSE(rig.host->isPreviewUndocked());
  EXPECT_FALSE(rig.isPreviewMaximized);
  EXPECT_EQ(undocked.count(), 2);

  // Maximised before: maximised after, also when the window itself is closed.
  rig.isPreviewMaximized = true;
  rig.events.clear();
  rig.host->togglePreviewUndocked();
  rig.preview.dockPreview();
  EXPECT_FALSE(rig.host->isPreviewUndocked());
  EXPECT_TRUE(rig.isPreviewMaximized);
  EXPECT_EQ(rig.events, (std::vector<std::string>{"maximise", "show window", "close window", "maximise"}));

  // Focusing while docked undocks again, as the controller does; it is not the toggle, so
  // nothing is maximised on the way, and docking then leaves the flag alone.
  rig.isPreviewMaximized = false;
  rig.events.clear();
  rig.host->focusUndockedPreview();
  EXPECT_EQ(rig.events, std::vector<std::string>{"show window"});
  rig.host->togglePreviewUndocked();
  EXPECT_EQ(rig.events, (std::vector<std::string>{"show window", "close window"}));
  EXPECT_FALSE(rig.isPreviewMaximized);
}

TEST(EditorTabHostTest, TheLibraryIsTheProjectRootsLastPathComponent) {
  HostRig rig;
  ASSERT_TRUE(rig.started);
  EXPECT_EQ(rig.host->libraryName(), QStringLiteral("ZividadazProjects"));
  QSignalSpy changed(rig.host.get(), &EditorTabHost::libraryNameChanged);
  rig.model().updateProjectRoot(rig.road.fixture.home / "Clips" / "Takes" / "");
  EXPECT_GE(changed.count(), 1);
  EXPECT_EQ(rig.host->libraryName(), QStringLiteral("Takes"));

  rig.host->showLibrary();
  ASSERT_EQ(rig.revealer.revealed.size(), 1u);
  EXPECT_EQ(rig.revealer.revealed.front(), rig.model().projectRootURL());
}

TEST(EditorTabHostTest, TheEditorsActionsReachTheModelTheExportRunAndTheSettingsWindow) {
  HostRig rig;
  ASSERT_TRUE(rig.started);
  ASSERT_TRUE(rig.openProject("Demo"));
  EXPECT_EQ(rig.host->canExport(), rig.model().canExportLatestSession());

  rig.host->saveProject();
  ASSERT_TRUE(RecorderModelFixture::waitUntil([&] { return rig.model().statusMessage() == "Project saved."; }));

  rig.road.fixture.exporter->holdUntilReleased = true;
  rig.host->exportProject();
  EXPECT_TRUE(rig.host->isExporting());
  EXPECT_TRUE(rig.road.exportRun->isExporting());
  rig.host->cancelExport();
  EXPECT_EQ(rig.model().statusMessage(), QStringLiteral("Cancelling export..."));
  rig.road.fixture.exporter->release();
  ASSERT_TRUE(RecorderModelFixture::waitUntil([&] { return !rig.host->isExporting(); }));

  rig.host->openShortcutSettings();
  EXPECT_EQ(rig.openedWindows, std::vector<QString>{QStringLiteral("settings-window")});
}

}  // namespace editor_tab_host_test
}  // namespace zividadaz::app
