#pragma once

#include <QAbstractListModel>
#include <QMetaObject>
#include <QPointer>
#include <QString>
#include <QtQmlIntegration>

#include <string>
#include <vector>

#include "app/editor/inspector/looks/EditorWorkflowGuideBuilder.h"
#include "app/editor/inspector/looks/EditorWorkflowShortcut.h"
#include "app/editor/session/EditorSessionModel.h"

namespace zividadaz::app {

// The one-click look chips of one inspector module, for QML: the shortcuts of the module's
// workflow guide in order, each with its title, its subtitle (the chip's spoken hint) and whether
// the project currently wears that look. The list follows the workspace: a change of the zoom
// segments or the watermark builds the guide again, a change of any style marks the chips again
// (only the rows whose mark changed are reported). Main thread only.
class WorkflowShortcutChipList : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT

  Q_PROPERTY(zividadaz::app::EditorSessionModel* workspace READ workspace WRITE setWorkspace NOTIFY workspaceChanged)
  Q_PROPERTY(QString moduleName READ moduleName WRITE setModuleName NOTIFY moduleNameChanged)
  Q_PROPERTY(int count READ count NOTIFY countChanged)

 public:
  enum Role { TitleRole = Qt::UserRole + 1, SubtitleRole, IsSelectedRole };

  explicit WorkflowShortcutChipList(QObject* parent = nullptr);

  EditorSessionModel* workspace() const { return workspace_; }
  void setWorkspace(EditorSessionModel* workspace);
  const QString& moduleName() const { return moduleName_; }
  void setModuleName(const QString& name);
  int count() const { return static_cast<int>(chips_.size()); }
  const EditorWorkflowShortcut& chipAt(int row) const { return chips_[static_cast<std::size_t>(row)].shortcut; }
  bool isSelected(int row) const { return chips_[static_cast<std::size_t>(row)].selected; }

  // Applies the look of chip `row` to the workspace, also when the project already wears it.
  // A row out of range does nothing.
  Q_INVOKABLE void apply(int row);

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

 signals:
  void workspaceChanged();
  void moduleNameChanged();
  void countChanged();

 private:
  struct Chip {
    EditorWorkflowShortcut shortcut;
    bool selected = false;
  };

  // Builds the guide's list again; resets the rows only when the looks listed changed.
  void rebuild();
  // Marks the chips again and reports the rows whose mark changed.
  void remark();
  bool wears(EditorWorkflowShortcutID id) const;

  QPointer<EditorSessionModel> workspace_;
  std::vector<QMetaObject::Connection> connections_;
  QString moduleName_;
  std::string moduleKey_;  // the name as the guide reads it
  std::vector<Chip> chips_;
  // Reused, so building the guide again copies the name into storage it already has.
  EditorWorkflowGuideSnapshot guideSnapshot_;
};

}  // namespace zividadaz::app
