#pragma once

#include <QAbstractListModel>
#include <QMetaObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QtQmlIntegration>

#include <vector>

#include "app/editor/workspace/EditorWorkspaceModel.h"

namespace zividadaz::app {

// The workspace's brand kits for QML, in the library's order: each row's kit id (upper-case UUID
// text), name and the hover help of its buttons, built from the kit the row shows. The row
// actions start the workspace's brand-kit operations with that id and return at once; their
// outcome arrives as a new list and status sentence. Main thread only.
class BrandKitListModel : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT

  Q_PROPERTY(zividadaz::app::EditorWorkspaceModel* workspace READ workspace WRITE setWorkspace NOTIFY workspaceChanged)
  Q_PROPERTY(int count READ count NOTIFY countChanged)
  // The number of kits as text, empty for none.
  Q_PROPERTY(QString countBadge READ countBadge NOTIFY countChanged)
  // The kit picker's entries: "Choose a kit" (no kit), then every kit's name in order, so entry
  // i + 1 is row i.
  Q_PROPERTY(QStringList pickerEntries READ pickerEntries NOTIFY namesChanged)

 public:
  enum Role {
    KitIDRole = Qt::UserRole + 1,
    NameRole,
    ApplyTooltipRole,
    RenameTooltipRole,
    DuplicateTooltipRole,
    DeleteTooltipRole,
  };

  explicit BrandKitListModel(QObject* parent = nullptr);

  EditorWorkspaceModel* workspace() const { return workspace_; }
  void setWorkspace(EditorWorkspaceModel* workspace);
  int count() const;
  QString countBadge() const;
  QStringList pickerEntries() const;

  // The row of the kit with this id; -1 when no kit has it.
  Q_INVOKABLE int rowOf(const QString& kitID) const;
  // The id of the kit in `row`; empty out of range.
  Q_INVOKABLE QString kitIDAt(int row) const;

  // Each does nothing for an id that is not a UUID's text.
  Q_INVOKABLE void apply(const QString& kitID);
  Q_INVOKABLE void duplicate(const QString& kitID);
  Q_INVOKABLE void remove(const QString& kitID);

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

 signals:
  void workspaceChanged();
  void countChanged();
  void namesChanged();

 private:
  void reload();

  QPointer<EditorWorkspaceModel> workspace_;
  QMetaObject::Connection presetsConnection_;
  // The list the rows were last reset to; the workspace's list may have moved on since.
  std::vector<BrandKitPreset> kits_;
};

}  // namespace zividadaz::app
