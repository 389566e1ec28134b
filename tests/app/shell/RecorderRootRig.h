#pragma once

#include <QQmlEngine>
#include <QQuickWindow>
#include <QString>

#include <chrono>
#include <memory>
#include <vector>

#include "app/editor/detached/EditorPreviewWindowController.h"
#include "app/recorder/windows/RecordingWorkspaceController.h"
#include "app/shell/root/RecorderCommands.h"
#include "app/shell/root/RecorderRootViewModel.h"
#include "app/shell/root/ShellClock.h"
#include "tests/app/recorder/RecordingRoadFixture.h"
#include "tests/app/shell/ShellRootFixture.h"

namespace zividadaz::testing {

// The main window's view model over the recording road's model (a display and a window listed,
// the display armed), with a spy for everything it asks of the desktop; the clock only ticks
// when told, at the model's fake time.
struct RecorderRootRig {
  RecordingRoad road;
  app::RecordingWorkspaceController recordingWorkspace;
  app::EditorPreviewWindowController preview;
  FakeAreaCaptureSelector area;
  int stops = 0;
  int quickCaptures = 0;
  app::RecorderCommands commands{[this](app::RecorderAppModel&) { ++stops; },
                                 [this](app::RecorderAppModel&) { ++quickCaptures; }};
  app::ShellClock clock{[this] { return *road.fixture.now; }};
  RevealSpy revealer;
  std::vector<QString> openedWindows;
  std::vector<int> tabsWhenChoosingProject;
  std::vector<QWindow*> activated;
  // The Editor tab's host the next view model gets; none leaves the tab empty.
  app::EditorTabHost* editorTab = nullptr;
  std::unique_ptr<app::RecorderRootViewModel> view;

  // Bootstraps the model (or only builds it) and makes the view model; false when the bootstrap
  // does not end.
  bool start(bool bootstrap = true);
  // Another view model over the same model and spies, as a second window would have.
  std::unique_ptr<app::RecorderRootViewModel> makeView();
  app::RecorderAppModel& model() { return *road.model; }
  app::EditorExportRun& exportRun() { return *road.exportRun; }
  // Moves the model's time on and ticks the clock once.
  void tick(std::chrono::seconds by);
  // Lets the view models' queued refreshes, the bindings and the layouts run.
  void settle();
};

// The main window's view over a rig's view model, on the test's platform, at 1080 x 720.
struct RecorderRootWindow {
  explicit RecorderRootWindow(RecorderRootRig& rig);
  ~RecorderRootWindow();

  // The window's item named `objectName`; a test failure when there is none.
  QQuickItem* item(const QString& objectName) const;
  // Clicks the centre of the shown item named `objectName`, then lets the rig settle.
  void click(const QString& objectName);

  RecorderRootRig& rig;

  QQmlEngine engine;
  std::unique_ptr<QQuickWindow> window;
  QString errors;
};

}  // namespace zividadaz::testing
