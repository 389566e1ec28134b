#pragma once

#include <QAbstractListModel>
#include <QHash>
#include <QtQmlIntegration>

namespace zividadaz::app {

// The application's reserved shortcuts in the order the conflict search walks them, with the
// sentence each list shows under the label.
//
// Main thread only.
class FixedShortcutModel : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT

 public:
  enum Role {
    LabelRole = Qt::UserRole + 1,
    BindingLabelRole,
    // Under the label in the shortcut settings.
    SettingsDetailRole,
    // Under the label in the reference sheet.
    ReferenceDetailRole,
  };

  using QAbstractListModel::QAbstractListModel;

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;
};

}  // namespace zividadaz::app
