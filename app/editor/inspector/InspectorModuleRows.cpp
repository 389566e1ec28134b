#include "app/editor/inspector/InspectorModuleRows.h"

#include "app/support/MainThread.h"

namespace zividadaz::app {

InspectorModuleRows::InspectorModuleRows(std::initializer_list<Signal> watched, QObject* parent)
    : QObject(parent), watched_(watched) {
  assertMainThread("InspectorModuleRows");
}

void InspectorModuleRows::setWorkspace(EditorSessionModel* workspace) {
  assertMainThread("InspectorModuleRows");
  if (workspace == workspace_) return;
  for (const QMetaObject::Connection& connection : connections_) disconnect(connection);
  connections_.clear();
  workspace_ = workspace;
  if (workspace != nullptr) {
    for (const Signal signal : watched_) {
      connections_.push_back(connect(workspace, signal, this, &InspectorModuleRows::updateFromWorkspace));
    }
    update(*workspace);
  }
  emit workspaceChanged();
}

void InspectorModuleRows::setShowsNotice(bool shown) {
  if (shown == showsNotice_) return;
  showsNotice_ = shown;
  emit noticeChanged();
}

void InspectorModuleRows::updateFromWorkspace() {
  if (workspace_ != nullptr) update(*workspace_);
}

}  // namespace zividadaz::app
