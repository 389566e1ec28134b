#include <gtest/gtest.h>

#include <QSignalSpy>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "app/recorder/RecorderAppModel.h"
#include "engine/capture/MockScreenStreamCapture.h"
#include "tests/fakes/FakeCapabilityService.h"
#include "tests/fakes/FakeCaptureRecorders.h"
#include "tests/fakes/FakeRecorderCollaborators.h"
#include "tests/support/TemporaryFolder.h"

namespace recorder_app_model_test {

using namespace zividadaz;
using namespace zividadaz::app;
namespace fs = std::filesystem;
using zividadaz::testing::FakeLiveCursorStateMonitor;
using zividadaz::testing::FakeLiveInputEventMonitor;
using zividadaz::testing::FakeRecordingRuntimeGuard;

// A model over fakes in temporary XDG folders, with a factory that records what it is asked to
// build.
struct ModelFixture {
  zividadaz::testing::TemporaryFolder home;
  AppFolders folders{[this](std::string_view name) -> std::optional<std::string> {
    if (name == "HOME") return home.path().string();
    if (name == "XDG_CONFIG_HOME") return (home / "config").string();
    if (name == "XDG_VIDEOS_DIR") return (home / "Videos").string();
    if (name == "XDG_CACHE_HOME") return (home / "cache").string();
    return std::nullopt;
  }};
  std::shared_ptr<zividadaz::testing::FakePermission> permission = std::make_shared<zividadaz::testing::FakePermission>();
  std::shared_ptr<FakeLiveCursorStateMonitor> cursorMonitor = std::make_shared<FakeLiveCursorStateMonitor>();
  std::shared_ptr<FakeLiveInputEventMonitor> inputMonitor = std::make_shared<FakeLiveInputEventMonitor>();
  std::shared_ptr<FakeRecordingRuntimeGuard> runtimeGuard = std::make_shared<FakeRecordingRuntimeGuard>();

  std::optional<RecorderScreenCaptureSettings> screenCaptureAsked;
  std::optional<RecorderCaptureCoordinatorSettings> coordinatorAsked;
  std::optional<RecorderExporterSettings> exporterAsked;
  std::shared_ptr<ScreenCapturePermissionProviding> guardAskedWith;
  int guardsBuilt = 0;

  RecorderCollaborators collaborators() {
    RecorderCollaborators given;
    given.sourceCatalog = std::make_shared<zividadaz::testing::ScriptedCaptureSourceCatalog>();
    given.screenPermissionProvider = permission;
    given.microphonePermissionProvider = permission;
    given.sessionLocator = SessionProjectLocator(folders);
    given.inputMonitor = inputMonitor;
    given.cursorMonitor = cursorMonitor;
    given.diagnosticsCenter = std::make_shared<DiagnosticsCenter>(4000);
    given.runtimeGuard = runtimeGuard;
    given.recordingWorkspaceController = std::make_shared<zividadaz::testing::FakeRecordingWorkspaceController>();
    given.capabilityService = std::make_shared<zividadaz::testing::FakeCapabilityService>();
    given.launcherStore = std::make_shared<MemoryRecordingLauncherStore>();
    given.teleprompterController = std::make_shared<zividadaz::testing::FakeTeleprompterController>();
    given.captureFolder = folders.captureFolder();
    given.scheduler = std::make_shared<zividadaz::testing::FakeRecorderScheduler>();
    return given;
  }

  RecorderAppModelFactory factory() {
    RecorderAppModelFactory spy;
    spy.makeScreenCapture = [this](const RecorderScreenCaptureSettings& settings) {
      screenCaptureAsked = settings;
      return std::make_shared<MockScreenStreamCapture>(MockScreenStreamCapture::Configuration{});
    };
    spy.makeCaptureCoordinator = [this](const RecorderCaptureCoordinatorSettings& settings) {
      coordinatorAsked = settings;
      return std::make_shared<NoopCaptureCoordinator>();
    };
    spy.makeOneClickExporter = [this](const RecorderExporterSettings& settings) {
      exporterAsked = settings;
      return std::make_shared<NoopOneClickExporter>();
    };
    spy.makeRuntimeGuard = [this](std::shared_ptr<ScreenCapturePermissionProviding> provider) {
      guardAskedWith = std::move(provider);
      ++guardsBuilt;
      return std::make_shared<NoopRecordingRuntimeGuard>();
    };
    return spy;
  }
};

TEST(RecorderAppModelTest, ConstructedModelIsReadyAndTouchesNoFile) {
  ModelFixture fixture;
  RecorderAppModel model(fixture.collaborators(), fixture.factory());

  EXPECT_EQ(model.statusMessage(), "Ready");
  EXPECT_EQ(model.screenPermission(), RecorderAppModel::PermissionState::unknown);
  EXPECT_EQ(model.microphonePermission(), RecorderAppModel::PermissionState::unknown);
  EXPECT_TRUE(model.availableSources().empty());
  EXPECT_EQ(model.editorWorkspace(), nullptr);
  EXPECT_EQ(model.lifecycleState(), RecorderLifecycleState::homeIdle);
  EXPECT_EQ(model.property("lifecycleState").toString(), "S0_HOME_IDLE");
  EXPECT_TRUE(model.lifecycleTransitions().empty());
  EXPECT_FALSE(model.lifecycleError());
  EXPECT_TRUE(model.errorMessage().isNull());
  EXPECT_FALSE(model.countdownRemainingSecondsValue().isValid());
  EXPECT_EQ(model.projectRootURL(), fixture.home / "Videos" / "ZividadazProjects");
  EXPECT_EQ(fixture.cursorMonitor->starts + fixture.inputMonitor->starts + fixture.runtimeGuard->starts, 0);
  EXPECT_TRUE(fs::is_empty(fixture.home.path()));
}

TEST(RecorderAppModelTest, ApplicationsCollaboratorsAndFactoryConstructWithoutTouchingAFile) {
  ModelFixture fixture;
  RecorderAppModel model(RecorderCollaborators::standard(fixture.folders));
  EXPECT_EQ(model.statusMessage(), "Ready");
  EXPECT_EQ(model.projectRootURL(), fixture.home / "Videos" / "ZividadazProjects");
  EXPECT_TRUE(fs::is_empty(fixture.home.path()));
}

TEST(RecorderAppModelTest, BuildsItsCaptureCoordinatorAndExporterWithTheApplicationsSettings) {
  ModelFixture fixture;
  RecorderCollaborators given = fixture.collaborators();
  given.runtimeGuard = nullptr;
  RecorderAppModel model(std::move(given), fixture.factory());

  ASSERT_TRUE(fixture.screenCaptureAsked);
  EXPECT_EQ(fixture.screenCaptureAsked->screenPermissions, fixture.permission);
  EXPECT_EQ(fixture.screenCaptureAsked->microphonePermissions, fixture.permission);
  EXPECT_EQ(fixture.screenCaptureAsked->outputDirectory, fixture.home / "cache" / "Zividadaz" / "capture");
  ASSERT_TRUE(fixture.coordinatorAsked);
  EXPECT_NE(fixture.coordinatorAsked->screenCapture, nullptr);
  EXPECT_EQ(fixture.coordinatorAsked->startTimeoutSeconds, 12);
  EXPECT_EQ(fixture.coordinatorAsked->stopTimeoutSeconds, 12);
  ASSERT_TRUE(fixture.exporterAsked);
  EXPECT_EQ(fixture.exporterAsked->maxRetries, 2);
  EXPECT_EQ(fixture.exporterAsked->cameraAnimator.transitionFraction, 0.22);
  EXPECT_EQ(fixture.exporterAsked->cameraAnimator.minimumTransitionDuration, 0.12);
  EXPECT_EQ(fixture.guardsBuilt, 1);
  EXPECT_EQ(fixture.guardAskedWith, fixture.permission);
}

TEST(RecorderAppModelTest, GivenScreenCaptureAndGuardAreKept) {
  ModelFixture fixture;
  RecorderCollaborators given = fixture.collaborators();
  auto capture = std::make_shared<MockScreenStreamCapture>(MockScreenStreamCapture::Configuration{});
  given.screenCapture = capture;
  RecorderAppModel model(std::move(given), fixture.factory());

  EXPECT_FALSE(fixture.screenCaptureAsked);
  EXPECT_EQ(fixture.guardsBuilt, 0);
  ASSERT_TRUE(fixture.coordinatorAsked);
  EXPECT_EQ(fixture.coordinatorAsked->screenCapture, capture);
}

TEST(RecorderAppModelTest, MissingRequiredCollaboratorIsRefused) {
  ModelFixture fixture;
  RecorderCollaborators given = fixture.collaborators();
  given.launcherStore = nullptr;
  EXPECT_THROW(RecorderAppModel(std::move(given), fixture.factory()), std::invalid_argument);
}

TEST(RecorderAppModelTest, ProjectRootThatExistsOrCanBeMadeIsTakenAndClearsTheError) {
  ModelFixture fixture;
  RecorderAppModel model(fixture.collaborators(), fixture.factory());
  std::ofstream(fixture.home / "plain") << "x";
  model.updateProjectRoot(fixture.home / "plain" / "Projects");
  ASSERT_FALSE(model.errorMessage().isEmpty());

  QSignalSpy rootChanged(&model, &RecorderAppModel::projectRootURLChanged);
  QSignalSpy errorChanged(&model, &RecorderAppModel::errorMessageChanged);
  model.updateProjectRoot(fixture.home / "Chosen" / "Projects");

  EXPECT_EQ(model.projectRootURL(), fixture.home / "Chosen" / "Projects");
  EXPECT_TRUE(fs::is_directory(fixture.home / "Chosen" / "Projects"));
  EXPECT_EQ(model.statusMessage(), "Project root updated.");
  EXPECT_TRUE(model.errorMessage().isNull());
  EXPECT_EQ(rootChanged.count(), 1);
  EXPECT_EQ(errorChanged.count(), 1);
}

TEST(RecorderAppModelTest, ProjectRootUnderAPlainFileStaysSelectedWithTheReason) {
  ModelFixture fixture;
  RecorderAppModel model(fixture.collaborators(), fixture.factory());
  std::ofstream(fixture.home / "plain") << "x";
  const fs::path chosen = fixture.home / "plain" / "Projects";

  model.updateProjectRoot(chosen);

  EXPECT_EQ(model.projectRootURL(), chosen);
  EXPECT_EQ(model.statusMessage(), "Unable to use selected project root.");
  EXPECT_TRUE(model.errorMessage().contains(QString::fromStdString(chosen.string()))) << model.errorMessage().toStdString();
  EXPECT_EQ(model.lifecycleState(), RecorderLifecycleState::homeIdle);
  EXPECT_TRUE(model.lifecycleTransitions().empty());
}

TEST(RecorderAppModelTest, ProjectRootFromAFolderChooserUrl) {
  ModelFixture fixture;
  RecorderAppModel model(fixture.collaborators(), fixture.factory());
  model.updateProjectRoot(QUrl::fromLocalFile(QString::fromStdString((fixture.home / "Picked").string())));
  EXPECT_EQ(model.projectRootURL(), fixture.home / "Picked");
  EXPECT_EQ(model.property("projectRootURL").toString().toStdString(), (fixture.home / "Picked").string());
}

TEST(RecorderAppModelTest, ErrorDescriptionIsTheErrorsOwnTextOrAFixedOneForOtherThrows) {
  EXPECT_EQ(RecorderAppModel::errorDescription(std::runtime_error("Disk is full.")), "Disk is full.");
  EXPECT_EQ(RecorderAppModel::errorDescription(std::make_exception_ptr(std::runtime_error("Gone."))), "Gone.");
  EXPECT_EQ(RecorderAppModel::errorDescription(std::make_exception_ptr(42)), "An unknown error occurred.");
}

TEST(RecorderAppModelTest, DestroyingTheModelStopsItsMonitorsAndGuard) {
  ModelFixture fixture;
  {
    RecorderAppModel model(fixture.collaborators(), fixture.factory());
    fixture.cursorMonitor->start([](const LiveCursorStateSample&) {});
    fixture.inputMonitor->start([](const LiveInputEventSample&) {});
    fixture.runtimeGuard->start([](RecordingRuntimeEvent) {});
  }
  EXPECT_FALSE(fixture.cursorMonitor->isRunning());
  EXPECT_FALSE(fixture.inputMonitor->isRunning());
  EXPECT_FALSE(fixture.runtimeGuard->isRunning());
}

}  // namespace recorder_app_model_test
