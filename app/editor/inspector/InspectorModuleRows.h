#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QtQmlIntegration>

#include <functional>
#include <initializer_list>
#include <vector>

#include "app/editor/session/EditorSessionModel.h"

namespace zividadaz::app {

// The base of a module's row presenter: follows one workspace and updates the module's rows from
// its published state after every refresh. The rows exist for the presenter's whole life; without
// a workspace they keep their last values and their writes do nothing.
//
// Main thread only. Subclasses name this base with its namespace: Qt 6.4's type registrar links a
// QML type to its base only by the name as written.
class InspectorModuleRows : public QObject {
  Q_OBJECT
  QML_ANONYMOUS

  Q_PROPERTY(zividadaz::app::EditorSessionModel* workspace READ workspace WRITE setWorkspace NOTIFY workspaceChanged)
  // Whether the module's notice row stands in place of (some of) its controls: the native cursor
  // of the Cursor module, the "off" rows of the Typing and Camera PiP modules.
  Q_PROPERTY(bool showsNotice READ showsNotice NOTIFY noticeChanged)

 public:
  EditorSessionModel* workspace() const { return workspace_; }
  void setWorkspace(EditorSessionModel* workspace);
  bool showsNotice() const { return showsNotice_; }

 signals:
  void workspaceChanged();
  void noticeChanged();

 protected:
  using Signal = void (EditorSessionModel::*)();

  // `watched` are the workspace's signals after which the rows are read again.
  InspectorModuleRows(std::initializer_list<Signal> watched, QObject* parent);

  // Reads the rows from `workspace`; called with a workspace only.
  virtual void update(const EditorSessionModel& workspace) = 0;

  void setShowsNotice(bool shown);

  // A row's write: calls `setter` of the module's edits (`Role`, e.g. `CursorEdits`) over the
  // current workspace, when there is one.
  template <class Role, class Value>
  std::function<void(Value)> writer(void (Role::*setter)(Value)) const {
    return [this, setter](Value value) {
      if (workspace_ != nullptr) (Role(*workspace_).*setter)(value);
    };
  }

 private:
  void updateFromWorkspace();

  std::vector<Signal> watched_;
  bool showsNotice_ = false;
  QPointer<EditorSessionModel> workspace_;
  std::vector<QMetaObject::Connection> connections_;
};

}  // namespace zividadaz::app
