#pragma once

#include <QAbstractListModel>
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVariant>
#include <QVariantList>

namespace zividadaz::app {

// The rows of a repeated list of controls, each a map with a key field that names it, as one
// role, `entry`. A new list is taken in place: a row whose key is kept is updated, and others are
// removed, moved or inserted one by one, so a repeater keeps the delegate of every kept row and,
// with it, a keyboard focus inside. Rebuilding every delegate on each change would send the
// focus back to the window's top. Keys are unique within a list; a repeated key is a new row.
// Main thread.
class KeyedRowModel : public QAbstractListModel {
  Q_OBJECT

 public:
  static constexpr int kEntryRole = Qt::UserRole + 1;

  explicit KeyedRowModel(QString keyField, QObject* parent = nullptr);

  // Each row a QVariantMap holding the key field.
  void setRows(const QVariantList& rows);
  const QVariantList& rows() const { return rows_; }

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

 private:
  QVariant keyOf(const QVariant& row) const;
  // The first row from `from` on with `key`; -1 when none.
  qsizetype find(const QVariant& key, qsizetype from) const;

  QString keyField_;
  QVariantList rows_;
};

}  // namespace zividadaz::app
