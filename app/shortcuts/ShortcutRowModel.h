#pragma once

#include <functional>
#include <vector>

#include <QAbstractListModel>
#include <QHash>
#include <QMetaObject>
#include <QPointer>
#include <QStringList>
#include <QtQmlIntegration>

#include "app/shortcuts/ShortcutManager.h"

namespace zividadaz::app {

// The rebindable commands as the shortcut settings and the reference sheet list them, each with
// its current binding's label, which follows the manager's configuration at once. Either one
// group's commands in declaration order, or every command group by group (file, playback,
// history, create, help). Without a manager the list is empty.
//
// Main thread only.
class ShortcutRowModel : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT

  Q_PROPERTY(zividadaz::app::ShortcutManager* manager READ manager WRITE setManager NOTIFY managerChanged)
  // The stored name of the group listed ("file" ...); empty lists every group.
  Q_PROPERTY(QString group READ group WRITE setGroup NOTIFY groupChanged)
  // The listed group's title as written ("File", "Playback" ...); empty when every group is listed.
  Q_PROPERTY(QString groupTitle READ groupTitle NOTIFY groupChanged)
  // The stored names of the groups that hold at least one command, in display order.
  Q_PROPERTY(QStringList groups READ groups CONSTANT)
  Q_PROPERTY(int count READ count NOTIFY countChanged)

 public:
  enum Role {
    // The command's stored name ("undo"), which identifies the row.
    ActionRole = Qt::UserRole + 1,
    TitleRole,
    SummaryRole,
    BindingLabelRole,
  };

  explicit ShortcutRowModel(QObject* parent = nullptr);

  ShortcutManager* manager() const { return manager_; }
  void setManager(ShortcutManager* manager);
  QString group() const { return group_; }
  // An unknown name lists nothing.
  void setGroup(const QString& group);
  QString groupTitle() const;
  static QStringList groups();
  int count() const { return rowCount(); }

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

 signals:
  void managerChanged();
  void groupChanged();
  void countChanged();

 private:
  void relabel();
  void reset(const std::function<void()>& change);

  QPointer<ShortcutManager> manager_;
  QMetaObject::Connection configurationConnection_;
  QMetaObject::Connection managerGoneConnection_;
  QString group_;
  std::vector<ShortcutAction> actions_;
};

}  // namespace zividadaz::app
