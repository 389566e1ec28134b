// A new list reaches the rows in place: kept keys keep their row (moved when the order changed,
// updated when their map did), so a repeater keeps their delegates; the rest come and go.
#include "app/design/layout/KeyedRowModel.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QVariantMap>

namespace zividadaz::app {
namespace keyed_row_model_test {

QVariantList rows(std::initializer_list<std::pair<const char*, int>> entries) {
  QVariantList list;
  for (const auto& [key, value] : entries) {
    list.append(QVariantMap{{QStringLiteral("id"), QString::fromLatin1(key)}, {QStringLiteral("value"), value}});
  }
  return list;
}

TEST(KeyedRowModelTest, ANewListIsTakenInPlaceKeepingTheRowsOfKeptKeys) {
  const struct {
    const char* name;
    QVariantList before;
    QVariantList after;
    int inserted;
    int removed;
    int moved;
    int changed;
  } cases[] = {
      {"same list", rows({{"a", 1}, {"b", 2}}), rows({{"a", 1}, {"b", 2}}), 0, 0, 0, 0},
      {"one value changes", rows({{"a", 1}, {"b", 2}}), rows({{"a", 1}, {"b", 3}}), 0, 0, 0, 1},
      {"one inserted before", rows({{"b", 2}}), rows({{"a", 1}, {"b", 2}}), 1, 0, 0, 0},
      {"one removed", rows({{"a", 1}, {"b", 2}, {"c", 3}}), rows({{"a", 1}, {"c", 3}}), 0, 1, 0, 0},
      {"two swapped", rows({{"a", 1}, {"b", 2}}), rows({{"b", 2}, {"a", 1}}), 0, 0, 1, 0},
      {"emptied", rows({{"a", 1}}), QVariantList{}, 0, 1, 0, 0},
      {"a repeated key is a row of its own", rows({{"a", 1}}), rows({{"a", 1}, {"a", 2}}), 1, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    KeyedRowModel model(QStringLiteral("id"));
    model.setRows(c.before);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy moved(&model, &QAbstractItemModel::rowsMoved);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    model.setRows(c.after);
    EXPECT_EQ(model.rows(), c.after);
    EXPECT_EQ(model.rowCount(), c.after.size());
    for (int row = 0; row < model.rowCount(); ++row) {
      EXPECT_EQ(model.data(model.index(row), KeyedRowModel::kEntryRole), c.after[row]);
    }
    EXPECT_EQ(inserted.count(), c.inserted);
    EXPECT_EQ(removed.count(), c.removed);
    EXPECT_EQ(moved.count(), c.moved);
    EXPECT_EQ(changed.count(), c.changed);
    EXPECT_EQ(reset.count(), 0);
  }
  EXPECT_EQ(KeyedRowModel(QStringLiteral("id")).roleNames().value(KeyedRowModel::kEntryRole), "entry");
}

}  // namespace keyed_row_model_test
}  // namespace zividadaz::app
