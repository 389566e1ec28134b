#include "tests/app/recorder/RecorderModelFixture.h"

#include <QCoreApplication>

#include <stdexcept>

#include "engine/capture/stream/MockScreenStreamCapture.h"
#include "tests/fakes/FakeCapabilityService.h"
#include "tests/app/editor/WorkspaceFixture.h"
#include "tests/support/ProjectFixtures.h"
#include "tests/support/TestAppFolders.h"

namespace zividadaz::testing {

namespace fs = std::filesystem;

app::RecordingLauncherSnapshot LauncherStoreSpy::load() {
  ++loads;
  if (loadFails) throw std::runtime_error("unreadable launcher state");
  return stored;
}

void LauncherStoreSpy::save(const app::RecordingLauncherSnapshot& snapshot) {
  saves.push_back(snapshot);
  if (saveFails) throw std::runtime_error("launcher state not written");
  stored = snapshot;
}

RecorderModelFixture::RecorderModelFixture() : folders(appFoldersIn(home.path())) {}

app::RecorderCollaborators RecorderModelFixture::collaborators() {
  app::RecorderCollaborators given;
  given.sourceCatalog = catalog;
  given.screenPermissionProvider = screen;
  given.microphonePermissionProvider = microphone;
  given.microphoneAuthorization = microphoneAuthorization;
  given.sessionLocator = app::SessionProjectLocator(folders);
  given.inputMonitor = inputMonitor;
  given.cursorMonitor = cursorMonitor;
  given.diagnosticsCenter = diagnostics;
  given.runtimeGuard = runtimeGuard;
  given.recordingWorkspaceController = std::make_shared<FakeRecordingWorkspaceController>();
  given.capabilityService = std::make_shared<FakeCapabilityService>();
  given.launcherStore = launcherStore;
  given.teleprompterController = teleprompter;
  given.captureFolder = folders.captureFolder();
  given.scheduler = scheduler;
  given.now = [clock = now] { return *clock; };
  given.screens = [displays = displays] { return app::X11Screens(displays); };
  given.editorWorkspaceBuilder.makeServices = [] {
    app::EditorWorkspaceServices services;
    services.capabilityService = std::make_shared<FakeCapabilityService>();
    services.drawPreview = false;
    services.probeMedia = [](const fs::path&) { return media::MediaSourceInfo{}; };
    return services;
  };
  return given;
}

app::RecorderAppModelFactory RecorderModelFixture::factory() {
  app::RecorderAppModelFactory spy;
  spy.makeScreenCapture = [this](const app::RecorderScreenCaptureSettings& settings) {
    screenCaptureAsked = settings;
    return std::make_shared<MockScreenStreamCapture>(MockScreenStreamCapture::Configuration{});
  };
  spy.makeCaptureCoordinator = [this](const app::RecorderCaptureCoordinatorSettings& settings) {
    coordinatorAsked = settings;
    return coordinator;
  };
  spy.makeOneClickExporter = [this](const app::RecorderExporterSettings& settings) {
    exporterAsked = settings;
    return exportThrough ? exportThrough : std::shared_ptr<app::OneClickExporting>(exporter);
  };
  spy.makeRuntimeGuard = [this](std::shared_ptr<ScreenCapturePermissionProviding> provider) {
    guardAskedWith = std::move(provider);
    ++guardsBuilt;
    return std::make_shared<app::NoopRecordingRuntimeGuard>();
  };
  return spy;
}

std::unique_ptr<app::RecorderAppModel> RecorderModelFixture::makeModel() {
  return std::make_unique<app::RecorderAppModel>(collaborators(), factory());
}

std::unique_ptr<app::EditorExportRun> RecorderModelFixture::makeExportRun(app::RecorderAppModel& model) {
  return app::makeRecorderExportRun(model, factory().makeOneClickExporter(app::RecorderExporterSettings{}));
}

fs::path RecorderModelFixture::writeProject(const std::string& name) const {
  const fs::path root = home / name;
  writePackage(root, 2);
  return root;
}

bool RecorderModelFixture::waitUntil(const std::function<bool()>& done) { return WorkspaceFixture::waitUntil(done); }

bool RecorderModelFixture::runToEnd(const std::function<void(app::RecorderAppModel::Done)>& call) {
  auto ended = std::make_shared<bool>(false);
  call([ended] { *ended = true; });
  return waitUntil([ended] { return *ended; });
}

app::CaptureSourceOption displaySource(int number) {
  app::CaptureSourceOption option;
  option.id = "display:" + std::to_string(number);
  option.kind = app::CaptureSourceOption::Kind::display;
  option.title = "Display " + std::to_string(number);
  option.target = RecordingTarget::display(std::to_string(number));
  return option;
}

app::CaptureSourceOption windowSource(int number, const std::string& application,
                                      std::optional<std::string> bundleIdentifier) {
  app::CaptureSourceOption option;
  option.id = "window:" + std::to_string(number);
  option.kind = app::CaptureSourceOption::Kind::window;
  option.title = application + " window";
  option.target = RecordingTarget::window(std::to_string(number));
  option.applicationName = application;
  option.bundleIdentifier = std::move(bundleIdentifier);
  return option;
}

}  // namespace zividadaz::testing
