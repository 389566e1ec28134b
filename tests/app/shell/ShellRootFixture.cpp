#include "tests/app/shell/ShellRootFixture.h"

#include <gtest/gtest.h>

#include <QTest>

#include "app/shell/QmlModules.h"
#include "tests/fakes/FakeCapabilityService.h"

namespace zividadaz::testing {

app::RecorderRootPlatform ShellRootFixture::platform() {
  app::RecorderRootPlatform platform;
  platform.makeScreenPermissionProvider = [this] { return recorder.screen; };
  platform.makeMicrophonePermissionProvider = [this] { return recorder.microphone; };
  platform.makeInputMonitor = [this] { return recorder.inputMonitor; };
  platform.makeCursorMonitor = [this](std::chrono::nanoseconds pollInterval) {
    cursorPollAsked = pollInterval;
    return recorder.cursorMonitor;
  };
  platform.makeCaptureSyncValidator = [this](double maxTrackDriftSeconds, double maxCameraDriftMillisecondsPerHour) {
    syncValidatorAsked = {maxTrackDriftSeconds, maxCameraDriftMillisecondsPerHour};
    return CaptureSyncValidator{};
  };
  platform.makeDiagnosticsCenter = [this](std::int64_t maxEntries) {
    diagnosticsAsked = maxEntries;
    return recorder.diagnostics;
  };
  platform.makeCapabilityService = [] { return std::make_shared<FakeCapabilityService>(); };
  platform.makeSourceCatalog = [this](const CaptureApplicationExclusionRule& ownProcess) {
    catalogRuleAsked = ownProcess;
    return recorder.catalog;
  };
  platform.makeMicrophoneAuthorization = [this] { return recorder.microphoneAuthorization; };
  platform.makeScheduler = [this] { return recorder.scheduler; };
  platform.recorder = recorder.factory();
  platform.commands.stopRecording = [this](app::RecorderAppModel&) { ++stops; };
  platform.commands.armQuickCapture = [this](app::RecorderAppModel&) { ++quickCaptures; };
  return platform;
}

std::unique_ptr<app::RecorderRootState> ShellRootFixture::makeRoot() {
  return std::make_unique<app::RecorderRootState>(recorder.folders, platform());
}

Shell::Shell() {
  app::prepareQmlEngine(engine);
  windows = std::make_unique<app::WindowManager>(engine, *root, quit, settings, [this] { return hasTray; });
}

QQuickWindow& Shell::openMain() {
  windows->openWindow(QStringLiteral("main-window"));
  EXPECT_NE(windows->mainWindow(), nullptr);
  EXPECT_TRUE(QTest::qWaitForWindowExposed(windows->mainWindow()));
  return *windows->mainWindow();
}

QQuickWindow& Shell::openSettings() {
  windows->openWindow(QStringLiteral("settings-window"));
  EXPECT_NE(windows->settingsWindow(), nullptr);
  EXPECT_TRUE(QTest::qWaitForWindowExposed(windows->settingsWindow()));
  return *windows->settingsWindow();
}

}  // namespace zividadaz::testing
