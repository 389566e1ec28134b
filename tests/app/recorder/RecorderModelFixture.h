#pragma once

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/recorder/model/RecorderAppModel.h"
#include "app/recorder/model/RecorderExportRun.h"
#include "engine/capture/stream/ScreenCapturePermissionProviding.h"
#include "tests/fakes/FakeCaptureCoordinator.h"
#include "tests/fakes/FakeCaptureRecorders.h"
#include "tests/fakes/FakeMicrophoneAuthorization.h"
#include "tests/fakes/FakeOneClickExporter.h"
#include "tests/fakes/FakeRecorderCollaborators.h"
#include "tests/support/TemporaryFolder.h"

namespace zividadaz::testing {

// A screen permission the test switches; counts the questions.
class SwitchableScreenPermission final : public ScreenCapturePermissionProviding {
 public:
  std::atomic<bool> access = true;
  // What a request answers (and leaves as the access).
  std::atomic<bool> grantOnRequest = true;
  std::atomic<int> requests = 0;

  bool hasAccess() override { return access; }
  bool requestAccessIfNeeded() override {
    ++requests;
    access = grantOnRequest.load();
    return access;
  }
};

// Keeps every snapshot it is given; loads `stored`, or throws when `loadFails`.
class LauncherStoreSpy final : public app::RecordingLauncherPersisting {
 public:
  app::RecordingLauncherSnapshot stored = app::RecordingLauncherSnapshot::empty();
  bool loadFails = false;
  bool saveFails = false;
  int loads = 0;
  std::vector<app::RecordingLauncherSnapshot> saves;

  app::RecordingLauncherSnapshot load() override;
  void save(const app::RecordingLauncherSnapshot& snapshot) override;
};

// A recorder model over fakes in temporary XDG folders: scripted catalog, permissions, scheduler,
// launcher store, teleprompter and exporter, and editor workspaces that draw nothing. Change the
// members before `makeModel`; the model keeps what they hold then.
struct RecorderModelFixture {
  RecorderModelFixture();

  TemporaryFolder home;
  AppFolders folders;
  std::shared_ptr<SwitchableScreenPermission> screen = std::make_shared<SwitchableScreenPermission>();
  std::shared_ptr<FakePermission> microphone = std::make_shared<FakePermission>();
  std::shared_ptr<FakeMicrophoneAuthorization> microphoneAuthorization = std::make_shared<FakeMicrophoneAuthorization>();
  std::shared_ptr<ScriptedCaptureSourceCatalog> catalog = std::make_shared<ScriptedCaptureSourceCatalog>();
  std::shared_ptr<LauncherStoreSpy> launcherStore = std::make_shared<LauncherStoreSpy>();
  std::shared_ptr<FakeRecorderScheduler> scheduler = std::make_shared<FakeRecorderScheduler>();
  std::shared_ptr<FakeTeleprompterController> teleprompter = std::make_shared<FakeTeleprompterController>();
  std::shared_ptr<FakeOneClickExporter> exporter = std::make_shared<FakeOneClickExporter>();
  // The exporter the export run is made over instead of `exporter` (the application's own, say).
  std::shared_ptr<app::OneClickExporting> exportThrough;
  std::shared_ptr<DiagnosticsCenter> diagnostics = std::make_shared<DiagnosticsCenter>(4000);
  std::shared_ptr<FakeLiveCursorStateMonitor> cursorMonitor = std::make_shared<FakeLiveCursorStateMonitor>();
  std::shared_ptr<FakeLiveInputEventMonitor> inputMonitor = std::make_shared<FakeLiveInputEventMonitor>();
  std::shared_ptr<FakeRecordingRuntimeGuard> runtimeGuard = std::make_shared<FakeRecordingRuntimeGuard>();
  std::shared_ptr<FakeCaptureCoordinator> coordinator = std::make_shared<FakeCaptureCoordinator>();
  // One primary display of 1920 x 1080 unless a test changes it.
  std::vector<desktop::XcbDisplay> displays{desktop::XcbDisplay{1, Rect2D{0, 0, 1920, 1080}, 1920, 1080, true}};
  std::shared_ptr<std::chrono::system_clock::time_point> now =
      std::make_shared<std::chrono::system_clock::time_point>(std::chrono::seconds(1'800'000'000));

  // What the factory was asked to build.
  std::optional<app::RecorderScreenCaptureSettings> screenCaptureAsked;
  std::optional<app::RecorderCaptureCoordinatorSettings> coordinatorAsked;
  std::optional<app::RecorderExporterSettings> exporterAsked;
  std::shared_ptr<ScreenCapturePermissionProviding> guardAskedWith;
  int guardsBuilt = 0;

  app::RecorderCollaborators collaborators();
  app::RecorderAppModelFactory factory();
  std::unique_ptr<app::RecorderAppModel> makeModel();
  // The export run beside `model`, over `exporter`, as the application pairs them; made after the
  // model, so it goes first.
  std::unique_ptr<app::EditorExportRun> makeExportRun(app::RecorderAppModel& model);

  // A complete package of schema 2 in `home / name`.
  std::filesystem::path writeProject(const std::string& name) const;

  // Runs the event loop until `done` holds; false after 5 s.
  static bool waitUntil(const std::function<bool()>& done);
  // Runs one call of the model that takes a completion and waits for it; false after 5 s.
  static bool runToEnd(const std::function<void(app::RecorderAppModel::Done)>& call);
};

// "display:<n>" titled "Display <n>".
app::CaptureSourceOption displaySource(int number);
// "window:<n>" of the application `application` (bundle identifier optional).
app::CaptureSourceOption windowSource(int number, const std::string& application,
                                      std::optional<std::string> bundleIdentifier = std::nullopt);

}  // namespace zividadaz::testing
