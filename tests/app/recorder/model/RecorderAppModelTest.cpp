#include <gtest/gtest.h>

#include <QSignalSpy>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "app/recorder/model/RecorderAppModel.h"
#include "engine/capture/stream/MockScreenStreamCapture.h"
#include "tests/app/recorder/RecorderModelFixture.h"

namespace recorder_app_model_test {

using namespace zividadaz;
using namespace zividadaz::app;
namespace fs = std::filesystem;
using zividadaz::testing::FakeLiveCursorStateMonitor;
using zividadaz::testing::FakeLiveInputEventMonitor;
using zividadaz::testing::FakeRecordingRuntimeGuard;

using ModelFixture = zividadaz::testing::RecorderModelFixture;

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

TEST(RecorderAppModelTest, BuildsItsCaptureCoordinatorWithTheApplicationsSettingsAndLeavesTheExporterToItsRun) {
  ModelFixture fixture;
  RecorderCollaborators given = fixture.collaborators();
  given.runtimeGuard = nullptr;
  RecorderAppModel model(std::move(given), fixture.factory());

  ASSERT_TRUE(fixture.screenCaptureAsked);
  EXPECT_EQ(fixture.screenCaptureAsked->screenPermissions, fixture.screen);
  EXPECT_EQ(fixture.screenCaptureAsked->microphonePermissions, fixture.microphone);
  EXPECT_EQ(fixture.screenCaptureAsked->outputDirectory, fixture.home / "cache" / "Zividadaz" / "capture");
  ASSERT_TRUE(fixture.coordinatorAsked);
  EXPECT_NE(fixture.coordinatorAsked->screenCapture, nullptr);
  EXPECT_EQ(fixture.coordinatorAsked->timeouts.startSeconds, 12);
  EXPECT_EQ(fixture.coordinatorAsked->timeouts.stopSeconds, 12);
  // The export run beside the model has its exporter made by whoever builds it (the composition
  // root, whose test checks the exporter's settings).
  EXPECT_FALSE(fixture.exporterAsked);
  EXPECT_EQ(fixture.guardsBuilt, 1);
  EXPECT_EQ(fixture.guardAskedWith, fixture.screen);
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
