// The composition root: what the recorder looks like right after construction, the constants each
// platform creator receives, the one file construction reads, and the control strip's Stop.
#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "app/editor/export/EditorExportRun.h"
#include "app/recorder/model/RecorderAppModel.h"
#include "app/recorder/windows/RecordingWorkspaceController.h"
#include "app/shell/root/RecorderRootState.h"
#include "app/shortcuts/ShortcutManager.h"
#include "tests/app/shell/ShellRootFixture.h"

namespace zividadaz::app {
namespace recorder_root_state_test {

using ::zividadaz::testing::ShellRootFixture;
namespace fs = std::filesystem;

TEST(RecorderRootStateTest, TheModelStartsReadyIdleAndUnaskedWithoutMakingItsRootFolder) {
  ShellRootFixture fixture;
  const auto root = fixture.makeRoot();
  const RecorderAppModel& model = root->model();

  EXPECT_EQ(model.statusMessage(), QStringLiteral("Ready"));
  EXPECT_EQ(model.lifecycleState(), RecorderLifecycleState::homeIdle);
  EXPECT_TRUE(model.lifecycleTransitions().empty());
  EXPECT_EQ(model.screenPermission(), RecorderAppModel::PermissionState::unknown);
  EXPECT_EQ(model.microphonePermission(), RecorderAppModel::PermissionState::unknown);
  EXPECT_EQ(model.editorWorkspace(), nullptr);
  EXPECT_FALSE(root->exportRun().isExporting());
  EXPECT_EQ(model.projectRootURL(), fixture.recorder.folders.videosFolder() / "ZividadazProjects");
  EXPECT_FALSE(fs::exists(model.projectRootURL()));
  EXPECT_FALSE(fs::exists(fixture.recorder.folders.captureFolder()));
  EXPECT_EQ(fixture.recorder.launcherStore->loads, 0);
  EXPECT_EQ(fixture.recorder.catalog->calls, 0u);
}

TEST(RecorderRootStateTest, EveryCreatorReceivesTheRecordersConstants) {
  ShellRootFixture fixture;
  const auto root = fixture.makeRoot();

  EXPECT_EQ(fixture.cursorPollAsked, std::chrono::nanoseconds(100000000));
  EXPECT_EQ(fixture.syncValidatorAsked, std::make_pair(0.75, 80.0));
  EXPECT_EQ(fixture.diagnosticsAsked, 4000);
  ASSERT_TRUE(fixture.recorder.coordinatorAsked.has_value());
  EXPECT_EQ(fixture.recorder.coordinatorAsked->timeouts.startSeconds, 12);
  EXPECT_EQ(fixture.recorder.coordinatorAsked->timeouts.stopSeconds, 12);
  ASSERT_TRUE(fixture.recorder.exporterAsked.has_value());
  EXPECT_EQ(fixture.recorder.exporterAsked->maxRetries, 2);
  EXPECT_EQ(fixture.recorder.exporterAsked->cameraAnimator.transitionFraction, 0.22);
  EXPECT_EQ(fixture.recorder.exporterAsked->cameraAnimator.minimumTransitionDuration, 0.12);
  // The catalog leaves this process's own windows out.
  EXPECT_EQ(fixture.catalogRuleAsked, CaptureApplicationExclusionRule::currentProcess());
  ASSERT_TRUE(fixture.recorder.screenCaptureAsked.has_value());
  EXPECT_EQ(fixture.recorder.screenCaptureAsked->outputDirectory, fixture.recorder.folders.captureFolder());
  EXPECT_EQ(fixture.recorder.guardsBuilt, 1);
}

// Watches folders for files opened or made while it lives; the names seen, without folders.
class OpenedFiles {
 public:
  explicit OpenedFiles(const std::vector<fs::path>& folders) : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    for (const fs::path& folder : folders) inotify_add_watch(fd_, folder.c_str(), IN_OPEN | IN_CREATE);
  }
  ~OpenedFiles() { ::close(fd_); }

  std::set<std::string> names() const {
    std::set<std::string> seen;
    alignas(inotify_event) char buffer[8192];
    ssize_t length = 0;
    while ((length = ::read(fd_, buffer, sizeof buffer)) > 0) {
      for (char* at = buffer; at < buffer + length;) {
        const auto* event = reinterpret_cast<const inotify_event*>(at);
        if (event->len > 0) seen.insert(event->name);
        at += sizeof(inotify_event) + event->len;
      }
    }
    return seen;
  }

 private:
  int fd_;
};

TEST(RecorderRootStateTest, ConstructionReadsOnlyTheShortcutBindings) {
  ShellRootFixture fixture;
  const AppFolders& folders = fixture.recorder.folders;
  fs::create_directories(folders.supportFolder());
  fs::create_directories(folders.videosFolder());
  // Files that would be read if construction loaded more than the bindings.
  std::ofstream(folders.supportFolder() / "shortcuts.json") << "{}";
  std::ofstream(folders.supportFolder() / "recording-launcher.json") << "{}";
  std::ofstream(folders.supportFolder() / "brand-kits.json") << "{}";

  std::set<std::string> seen;
  {
    const OpenedFiles watch({folders.supportFolder(), folders.videosFolder()});
    const auto root = fixture.makeRoot();
    seen = watch.names();
  }
  EXPECT_EQ(seen, std::set<std::string>{"shortcuts.json"});
}

TEST(RecorderRootStateTest, ADamagedShortcutFileDoesNotStopConstruction) {
  ShellRootFixture fixture;
  fs::create_directories(fixture.recorder.folders.supportFolder());
  std::ofstream(fixture.recorder.folders.supportFolder() / "shortcuts.json") << "not json";
  const auto root = fixture.makeRoot();
  EXPECT_EQ(root->model().statusMessage(), QStringLiteral("Ready"));
}

TEST(RecorderRootStateTest, TheStripsStopStopsTheModelOnceAndNothingOnceTheModelIsGone) {
  ShellRootFixture fixture;
  std::function<void()> stop;
  {
    const auto root = fixture.makeRoot();
    stop = root->recordingWorkspaceController().stopAction;
    ASSERT_TRUE(stop);
    stop();
    EXPECT_EQ(fixture.stops, 1);
  }
  // The action outlives the model it named: pressing it now reaches nothing.
  stop();
  EXPECT_EQ(fixture.stops, 1);
}

}  // namespace recorder_root_state_test
}  // namespace zividadaz::app
