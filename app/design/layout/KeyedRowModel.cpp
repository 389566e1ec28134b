#include "app/design/layout/KeyedRowModel.h"

#include <QVariantMap>

#include <utility>

namespace zividadaz::app {

KeyedRowModel::KeyedRowModel(QString keyField, QObject* parent)
    : QAbstractListModel(parent), keyField_(std::move(keyField)) {}

QVariant KeyedRowModel::keyOf(const QVariant& row) const { return row.toMap().value(keyField_); }

qsizetype KeyedRowModel::find(const QVariant& key, qsizetype from) const {
  for (qsizetype index = from; index < rows_.size(); ++index) {
    if (keyOf(rows_[index]) == key) return index;
  }
  return -1;
}

void KeyedRowModel::setRows(const QVariantList& rows) {
  // Rows whose key is gone leave first, so the walk below only moves, updates and inserts.
  for (qsizetype index = rows_.size() - 1; index >= 0; --index) {
    const QVariant key = keyOf(rows_[index]);
    bool kept = false;
    for (const QVariant& row : rows) kept = kept || keyOf(row) == key;
    if (kept) continue;
    beginRemoveRows(QModelIndex(), static_cast<int>(index), static_cast<int>(index));
    rows_.removeAt(index);
    endRemoveRows();
  }
  for (qsizetype index = 0; index < rows.size(); ++index) {
    const QVariant key = keyOf(rows[index]);
    const qsizetype found = find(key, index);
    if (found < 0) {
      beginInsertRows(QModelIndex(), static_cast<int>(index), static_cast<int>(index));
      rows_.insert(index, rows[index]);
      endInsertRows();
      continue;
    }
    if (found != index) {
      beginMoveRows(QModelIndex(), static_cast<int>(found), static_cast<int>(found), QModelIndex(),
                    static_cast<int>(index));
      rows_.move(found, index);
      endMoveRows();
    }
    if (rows_[index] != rows[index]) {
      rows_[index] = rows[index];
      const QModelIndex changed = this->index(static_cast<int>(index));
      emit dataChanged(changed, changed, {kEntryRole});
    }
  }
  // What is left over repeated a key.
  if (rows_.size() > rows.size()) {
    beginRemoveRows(QModelIndex(), static_cast<int>(rows.size()), static_cast<int>(rows_.size() - 1));
    rows_.erase(rows_.begin() + rows.size(), rows_.end());
    endRemoveRows();
  }
}

int KeyedRowModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant KeyedRowModel::data(const QModelIndex& index, int role) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid) || role != kEntryRole) {
    return {};
  }
  return rows_[index.row()];
}

QHash<int, QByteArray> KeyedRowModel::roleNames() const { return {{kEntryRole, QByteArrayLiteral("entry")}}; }

}  // namespace zividadaz::app
