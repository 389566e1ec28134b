#pragma once

#include <memory>

#include "app/recorder/model/RecorderCollaborators.h"
#include "tests/fakes/FakeCapabilityService.h"
#include "tests/fakes/FakeRecorderCollaborators.h"

namespace zividadaz::testing {

// The application's collaborators in `folders` (capture engine, monitors, catalog, permissions)
// without windows, teleprompter, runtime guard, logind or launcher file, and with editor
// workspaces that draw nothing: a recorder for programs that record on a test desktop.
inline app::RecorderCollaborators liveRecorderCollaborators(const AppFolders& folders) {
  app::RecorderCollaborators given = app::RecorderCollaborators::standard(folders);
  given.runtimeGuard = std::make_shared<app::NoopRecordingRuntimeGuard>();
  given.recordingWorkspaceController = std::make_shared<app::NoopRecordingWorkspaceController>();
  given.teleprompterController = std::make_shared<FakeTeleprompterController>();
  given.launcherStore = std::make_shared<app::MemoryRecordingLauncherStore>();
  given.inhibitSleep = [] { return app::LogindSleepInhibitor(); };
  given.editorWorkspaceBuilder.makeServices = [] {
    app::EditorWorkspaceServices services;
    services.capabilityService = std::make_shared<FakeCapabilityService>();
    services.drawPreview = false;
    return services;
  };
  return given;
}

}  // namespace zividadaz::testing
