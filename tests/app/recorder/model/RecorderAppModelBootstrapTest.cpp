#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/project/ProjectPackage.h"
#include "tests/app/recorder/RecorderModelFixture.h"

namespace recorder_app_model_bootstrap_test {

using namespace zividadaz;
using namespace zividadaz::app;
using zividadaz::testing::displaySource;
using zividadaz::testing::RecorderModelFixture;
using zividadaz::testing::ScriptedCaptureSourceCatalog;
using State = RecorderAppModel::PermissionState;

bool bootstrap(RecorderAppModel& model) {
  return RecorderModelFixture::runToEnd([&](RecorderAppModel::Done done) { model.bootstrap(std::move(done)); });
}

TEST(RecorderAppModelBootstrapTest, RunsOnceLogsTheLaunchAndSavesNothing) {
  RecorderModelFixture fixture;
  fixture.catalog = std::make_shared<ScriptedCaptureSourceCatalog>(
      std::vector<ScriptedCaptureSourceCatalog::Outcome>{{{displaySource(1), displaySource(2)}, nullptr}});
  auto model = fixture.makeModel();

  bool firstEnded = false;
  model->bootstrap([&] { firstEnded = true; });
  // A call while the first runs returns at once.
  bool secondEnded = false;
  model->bootstrap([&] { secondEnded = true; });
  EXPECT_TRUE(secondEnded);
  EXPECT_FALSE(firstEnded);
  ASSERT_TRUE(RecorderModelFixture::waitUntil([&] { return firstEnded; }));
  ASSERT_TRUE(bootstrap(*model));

  ASSERT_EQ(model->lifecycleTransitions().size(), 1u);
  const RecorderLifecycleTransition& launch = model->lifecycleTransitions().front();
  EXPECT_EQ(launch.fromState, RecorderLifecycleState::homeIdle);
  EXPECT_EQ(launch.toState, RecorderLifecycleState::homeIdle);
  EXPECT_EQ(launch.event, "app_launch_completed");
  EXPECT_EQ(fixture.launcherStore->loads, 1);
  EXPECT_EQ(fixture.catalog->calls, 1u);
  EXPECT_TRUE(fixture.launcherStore->saves.empty());
  EXPECT_TRUE(model->recordingLauncherPresets().empty());
  EXPECT_EQ(model->selectedCaptureMode(), RecordingLauncherCaptureMode::source);
  EXPECT_EQ(model->selectedSourceID(), "display:1");
  EXPECT_FALSE(model->includeSystemAudio() || model->includeMicrophone() || model->includeCamera());
  EXPECT_TRUE(std::filesystem::is_directory(model->projectRootURL()));

  // Changes after the start-up are saved again.
  model->setIncludeCamera(true);
  EXPECT_EQ(fixture.launcherStore->saves.size(), 1u);
}

TEST(RecorderAppModelBootstrapTest, SavesInterruptedRecordingsOnceAndLogsEach) {
  RecorderModelFixture fixture;
  const std::filesystem::path salvaged = fixture.writeProject("session-20270101-101010");
  fixture.coordinator->salvaged = {ProjectPackage::load(salvaged)};
  auto model = fixture.makeModel();
  EXPECT_EQ(fixture.coordinator->salvages, 0);

  ASSERT_TRUE(bootstrap(*model));
  ASSERT_TRUE(bootstrap(*model));

  EXPECT_EQ(fixture.coordinator->salvages, 1);
  std::vector<DiagnosticEntry> saved;
  for (const DiagnosticEntry& entry : fixture.diagnostics->snapshot()) {
    if (entry.category == "app.bootstrap" && entry.message == "Saved an interrupted recording.") saved.push_back(entry);
  }
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(saved[0].metadata.at("project"), salvaged.string());
}

TEST(RecorderAppModelBootstrapTest, TheStatusNamesEachRecoveredTakeTheNewestLast) {
  RecorderModelFixture fixture;
  fixture.catalog = std::make_shared<ScriptedCaptureSourceCatalog>(
      std::vector<ScriptedCaptureSourceCatalog::Outcome>{{{displaySource(1)}, nullptr}});
  std::vector<ProjectPackage> salvaged;
  for (const auto& [name, minute] : {std::pair{"session-late", 30}, std::pair{"session-early", 10}}) {
    ProjectPackage loaded = ProjectPackage::load(fixture.writeProject(name));
    ProjectManifest manifest = loaded.manifest();
    manifest.createdAt = std::chrono::system_clock::time_point(std::chrono::minutes(minute));
    salvaged.emplace_back(loaded.rootURL(), manifest);
  }
  fixture.coordinator->salvaged = salvaged;
  auto model = fixture.makeModel();

  ASSERT_TRUE(bootstrap(*model));

  EXPECT_EQ(model->statusMessage(),
            "Recovered an interrupted recording: session-early.\n"
            "Recovered an interrupted recording: session-late.");
}

// A recording whose files could not be saved as a project (the projects folder still full) is not
// left to standard error: the start says that it waits, where and why.
TEST(RecorderAppModelBootstrapTest, InterruptedRecordingsThatCannotBeSavedAreSaidToWaitWithWhy) {
  const auto blocked = [](const char* name) {
    return WaitingRecording{name, std::make_exception_ptr(std::runtime_error(
                                      "Unable to create folder \"/v/session\": No space left on device"))};
  };
  struct Case {
    const char* name;
    std::vector<WaitingRecording> waiting;
    const char* waitingStatus;
  };
  const Case cases[] = {
      {"one", {blocked("/v/session-1")}, "An interrupted recording could not be saved as a project."},
      {"two for the same reason", {blocked("/v/session-1"), blocked("/v/session-2")},
       "2 interrupted recordings could not be saved as projects."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecorderModelFixture fixture;
    fixture.catalog = std::make_shared<ScriptedCaptureSourceCatalog>(
        std::vector<ScriptedCaptureSourceCatalog::Outcome>{{{displaySource(1)}, nullptr}});
    fixture.coordinator->salvaged = {ProjectPackage::load(fixture.writeProject("session-saved"))};
    fixture.coordinator->waiting = c.waiting;
    auto model = fixture.makeModel();

    ASSERT_TRUE(bootstrap(*model));

    EXPECT_EQ(model->statusMessage().toStdString(),
              std::string("Recovered an interrupted recording: session-saved.\n") + c.waitingStatus);
    EXPECT_EQ(model->errorMessage().toStdString(),
              "Unable to create folder \"/v/session\": No space left on device. The recorded files are still "
              "waiting in \"" + fixture.folders.captureFolder().string() +
                  "\" to be saved as a project; the next start tries again.");
    std::vector<std::string> failed;
    for (const DiagnosticEntry& entry : fixture.diagnostics->snapshot()) {
      if (entry.message == "Failed to save an interrupted recording.") {
        EXPECT_EQ(entry.level, DiagnosticLevel::error);
        EXPECT_EQ(entry.category, "app.bootstrap");
        EXPECT_EQ(entry.metadata.at("error"), "Unable to create folder \"/v/session\": No space left on device");
        failed.push_back(entry.metadata.at("project"));
      }
    }
    std::vector<std::string> expected;
    for (const WaitingRecording& recording : c.waiting) expected.push_back(recording.projectURL.string());
    EXPECT_EQ(failed, expected);
    EXPECT_EQ(model->lifecycleState(), RecorderLifecycleState::homeIdle);
  }
}

// A start killed before its take ran leaves its reserved session folder empty; the next start
// removes it, and nothing that holds anything.
TEST(RecorderAppModelBootstrapTest, EmptySessionFoldersOfKilledStartsAreRemoved) {
  RecorderModelFixture fixture;
  auto model = fixture.makeModel();
  const std::filesystem::path root = model->projectRootURL();
  std::filesystem::create_directories(root / "session-20270101-101010");
  const std::filesystem::path kept = root / "session-20270101-101111";
  std::filesystem::create_directories(kept);
  std::ofstream(kept / "manifest.json") << "{}";

  ASSERT_TRUE(bootstrap(*model));

  EXPECT_FALSE(std::filesystem::exists(root / "session-20270101-101010"));
  EXPECT_TRUE(std::filesystem::exists(kept / "manifest.json"));
}

TEST(RecorderAppModelBootstrapTest, WithoutRecoveredTakesTheStatusIsTheSourceListing) {
  RecorderModelFixture fixture;
  fixture.catalog = std::make_shared<ScriptedCaptureSourceCatalog>(
      std::vector<ScriptedCaptureSourceCatalog::Outcome>{{{displaySource(1)}, nullptr}});
  auto model = fixture.makeModel();
  ASSERT_TRUE(bootstrap(*model));
  EXPECT_EQ(model->statusMessage(), "Loaded 1 capture source(s).");
}

TEST(RecorderAppModelBootstrapTest, RestoresTheStoredSetupWithoutSavingIt) {
  RecorderModelFixture fixture;
  RecordingLauncherSetup setup;
  setup.selectedSourceID = "display:2";
  setup.includeMicrophone = true;
  setup.excludedApplicationBundleIDs = {"org.music"};
  setup.speakerNotes = "Intro";
  fixture.launcherStore->stored.lastUsedSetup = setup;
  fixture.launcherStore->stored.presets = {{Uuid::random(), "Talk", setup, {}}};
  fixture.catalog = std::make_shared<ScriptedCaptureSourceCatalog>(
      std::vector<ScriptedCaptureSourceCatalog::Outcome>{{{displaySource(1), displaySource(2)}, nullptr}});
  auto model = fixture.makeModel();

  ASSERT_TRUE(bootstrap(*model));

  EXPECT_EQ(model->selectedSourceID(), "display:2");
  EXPECT_TRUE(model->includeMicrophone());
  EXPECT_EQ(model->excludedSystemAudioBundleIDs(), QStringList{"org.music"});
  EXPECT_EQ(model->speakerNotes(), "Intro");
  EXPECT_EQ(model->recordingLauncherPresets().size(), 1u);
  EXPECT_TRUE(fixture.launcherStore->saves.empty());
}

TEST(RecorderAppModelBootstrapTest, UnreadableLauncherStateStartsEmpty) {
  RecorderModelFixture fixture;
  fixture.launcherStore->loadFails = true;
  auto model = fixture.makeModel();
  ASSERT_TRUE(bootstrap(*model));
  EXPECT_TRUE(model->recordingLauncherPresets().empty());
  EXPECT_TRUE(model->recentLaunchTargets().empty());
  EXPECT_EQ(model->lifecycleTransitions().size(), 1u);
}

TEST(RecorderAppModelBootstrapTest, ProjectRootThatCannotBeMadeIsLoggedAndTheStartUpGoesOn) {
  RecorderModelFixture fixture;
  std::ofstream(fixture.home / "Videos") << "a file where the videos folder belongs";
  auto model = fixture.makeModel();

  ASSERT_TRUE(bootstrap(*model));

  bool logged = false;
  for (const DiagnosticEntry& entry : fixture.diagnostics->snapshot()) {
    if (entry.category == "app.bootstrap" && entry.message == "Failed to initialize project root.") {
      logged = entry.level == DiagnosticLevel::error && entry.metadata.contains("error") &&
               entry.metadata.at("error").find("ZividadazProjects") != std::string::npos;
    }
  }
  EXPECT_TRUE(logged);
  EXPECT_EQ(model->lifecycleState(), RecorderLifecycleState::homeIdle);
  EXPECT_EQ(model->lifecycleTransitions().size(), 1u);
  // The source refresh's outcome replaces the root's message.
  EXPECT_EQ(model->statusMessage(), "No capture sources are currently available.");
}

TEST(RecorderAppModelBootstrapTest, PermissionsAreReadAsTheSystemReportsThem) {
  struct Case {
    bool screenAccess;
    MicrophoneAuthorizationStatus microphone;
    State screen;
    State expectedMicrophone;
  };
  const Case cases[] = {
      {true, MicrophoneAuthorizationStatus::authorized, State::granted, State::granted},
      {true, MicrophoneAuthorizationStatus::denied, State::granted, State::denied},
      {false, MicrophoneAuthorizationStatus::notDetermined, State::unknown, State::unknown},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.microphone));
    RecorderModelFixture fixture;
    fixture.screen->access = c.screenAccess;
    fixture.microphoneAuthorization->status = c.microphone;
    auto model = fixture.makeModel();
    ASSERT_TRUE(bootstrap(*model));
    EXPECT_EQ(model->screenPermission(), c.screen);
    EXPECT_EQ(model->microphonePermission(), c.expectedMicrophone);
  }
}

}  // namespace recorder_app_model_bootstrap_test
