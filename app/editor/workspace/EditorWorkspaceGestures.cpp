// The workspace's drag gestures: the session's gesture scope around a drag's edits.
#include "app/editor/workspace/EditorWorkspaceModel.h"
#include "app/support/MainThread.h"

namespace zividadaz::app {

void EditorWorkspaceModel::beginEditGesture() {
  assertMainThread("EditorWorkspaceModel");
  session_->perform([](EditorSession& session) { session.beginGesture(); });
}

void EditorWorkspaceModel::endEditGesture() {
  assertMainThread("EditorWorkspaceModel");
  session_->perform([](EditorSession& session) { session.endGesture(); });
  // A drag that ended where it began took its step back.
  publish(canUndo_, session_->canUndo(), &EditorWorkspaceModel::canUndoChanged);
  publish(canRedo_, session_->canRedo(), &EditorWorkspaceModel::canRedoChanged);
}

}  // namespace zividadaz::app
