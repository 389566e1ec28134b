#pragma once

#include <functional>
#include <memory>

#include "app/editor/workspace/EditorWorkspaceModel.h"
#include "app/editor/workspace/PreparedEditorWorkspace.h"
#include "engine/planning/EffectGraphRenderer.h"
#include "engine/support/storage/AppFolders.h"
#include "engine/session/ObservableEditorSession.h"

namespace zividadaz::app {

// The one way the recorder makes the editor model of a project, after a recording stops and when
// a project is opened: a preview renderer whose camera animator uses a transition fraction of
// 0.22 and a minimum transition of 0.12 s (every other planner as it comes), a preview at 30
// frames per second, and services made anew for each workspace. `prepare` runs on any thread and
// does the work that reads files and plans; `build` runs on the main thread (the workspace asserts
// it) and only publishes.
struct EditorWorkspaceBuilder {
  static constexpr double kPreviewFPS = 30;

  // The services of each new workspace; none: the system capability service without a brand-kit
  // library.
  std::function<EditorWorkspaceServices()> makeServices;

  // Any thread; `makeServices` is called here.
  PreparedEditorWorkspace prepare(std::unique_ptr<ObservableEditorSession> session) const;
  // Main thread.
  static std::unique_ptr<EditorWorkspaceModel> build(PreparedEditorWorkspace&& prepared);
  // Both at once, on the main thread.
  std::unique_ptr<EditorWorkspaceModel> build(std::unique_ptr<ObservableEditorSession> session) const;

  static EffectGraphRenderer renderer();

  // The application's: per workspace a new system capability service and a new brand-kit store on
  // "brand-kits.json" of `folders`.
  static EditorWorkspaceBuilder standard(const AppFolders& folders);
};

}  // namespace zividadaz::app
