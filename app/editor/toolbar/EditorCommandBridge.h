#pragma once

#include <array>
#include <string_view>

#include <QAbstractListModel>
#include <QMetaObject>
#include <QPointer>
#include <QtQmlIntegration>

#include "app/editor/toolbar/EditorCommandKeys.h"
#include "app/editor/workspace/EditorViewState.h"
#include "app/shortcuts/ShortcutAction.h"

namespace zividadaz::app {

// The editor's fourteen keyboard commands, one row each in the commands' declaration order: the
// command's title, its current key sequence and whether it may fire. The view gives each row one
// window shortcut and runs the row when it fires. Nothing fires while the bridge is not active
// (the editor tab is not shown), and a disabled command does nothing. Commands that belong to
// the view's creator (open, save, export, undocking) are asked for through signals.
//
// Main thread only.
class EditorCommandBridge : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT

  Q_PROPERTY(zividadaz::app::EditorViewState* viewState READ viewState WRITE setViewState NOTIFY viewStateChanged)
  Q_PROPERTY(zividadaz::app::EditorCommandKeys* keys READ keys WRITE setKeys NOTIFY keysChanged)
  Q_PROPERTY(bool canExport READ canExport WRITE setCanExport NOTIFY flagsChanged)
  Q_PROPERTY(bool isExporting READ isExporting WRITE setIsExporting NOTIFY flagsChanged)
  Q_PROPERTY(bool isBusy READ isBusy WRITE setIsBusy NOTIFY flagsChanged)
  Q_PROPERTY(bool active READ active WRITE setActive NOTIFY flagsChanged)

 public:
  enum Role {
    TitleRole = Qt::UserRole + 1,
    // The key sequence in portable text ("Ctrl+Alt+S"); empty without one.
    SequenceRole,
    // The command may fire now (the bridge active and the command not disabled).
    EnabledRole,
  };

  struct Command {
    ShortcutAction action;
    std::string_view title;
  };
  static const std::array<Command, 14>& commands();

  explicit EditorCommandBridge(QObject* parent = nullptr);
  ~EditorCommandBridge() override;

  EditorViewState* viewState() const { return viewState_; }
  void setViewState(EditorViewState* state);
  EditorCommandKeys* keys() const { return keys_; }
  void setKeys(EditorCommandKeys* keys);
  bool canExport() const { return canExport_; }
  void setCanExport(bool on);
  bool isExporting() const { return isExporting_; }
  void setIsExporting(bool on);
  bool isBusy() const { return isBusy_; }
  void setIsBusy(bool on);
  bool active() const { return active_; }
  void setActive(bool on);

  // The command's key sequence, empty without a key source or key.
  QKeySequence sequence(ShortcutAction action) const;
  // Whether the command may fire now.
  bool isEnabled(ShortcutAction action) const;
  // Runs the command when it may fire; otherwise nothing.
  void run(ShortcutAction action);
  // Runs the row's command for its key; a repeat of a held key runs only a command that repeats
  // while held (`repeatsWhileHeld`).
  Q_INVOKABLE void run(int row);

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

 signals:
  void viewStateChanged();
  void keysChanged();
  void flagsChanged();
  void openProjectRequested();
  void saveProjectRequested();
  void exportRequested();
  void togglePreviewUndockedRequested();

 private:
  // The name the main-thread checks report.
  static constexpr const char* kOwner = "EditorCommandBridge";

  void watchWorkspace();
  void refresh(const QList<int>& roles);

  QPointer<EditorViewState> viewState_;
  QMetaObject::Connection viewWorkspaceConnection_;
  QMetaObject::Connection undoConnection_;
  QMetaObject::Connection redoConnection_;
  QPointer<EditorCommandKeys> keys_;
  QMetaObject::Connection keysConnection_;
  bool canExport_ = false;
  bool isExporting_ = false;
  bool isBusy_ = false;
  bool active_ = true;
};

}  // namespace zividadaz::app
