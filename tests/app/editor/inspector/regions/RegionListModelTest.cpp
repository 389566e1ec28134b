// The region lists' refresh by diff: whatever the new list, the rows end equal to it through
// removals, moves, insertions and changes (never a reset), every row's persistent index follows
// its id, and only rows whose value or place changed report a change.
#include "app/editor/inspector/regions/RegionListModel.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QPersistentModelIndex>
#include <QSignalSpy>

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <vector>

namespace zividadaz::app {
namespace region_list_model_test {

struct Row {
  Uuid id;
  int value = 0;
  friend bool operator==(const Row&, const Row&) = default;
};

// The diff over plain rows, without a workspace.
class RowsModel : public RegionListModel {
 public:
  static constexpr int kIdRole = Qt::UserRole + 1;
  static constexpr int kValueRole = Qt::UserRole + 2;

  void show(const std::vector<Row>& next) { syncRows(rows_, next); }

  QString badgeText() const override { return {}; }
  QString emptyTitle() const override { return {}; }
  QString emptySubtitle() const override { return {}; }
  int rowCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
  }
  QVariant data(const QModelIndex& index, int role) const override {
    const Row& row = rows_.at(static_cast<std::size_t>(index.row()));
    if (role == kIdRole) return idText(row.id);
    if (role == kValueRole) return row.value;
    return {};
  }

 protected:
  void refresh() override {}
  std::vector<void (EditorSessionModel::*)()> refreshSignals() const override { return {}; }

 private:
  std::vector<Row> rows_;
};

Uuid idOf(int n) {
  Uuid::Bytes bytes{};
  bytes[15] = static_cast<std::uint8_t>(n);
  bytes[14] = static_cast<std::uint8_t>(n >> 8);
  return Uuid(bytes);
}

// The next list: some rows gone, some new, some moved, some values changed.
std::vector<Row> edited(std::vector<Row> rows, std::mt19937& random, int& nextID) {
  auto chance = [&](int percent) { return std::uniform_int_distribution<int>(0, 99)(random) < percent; };
  std::erase_if(rows, [&](const Row&) { return chance(15); });
  const int added = std::uniform_int_distribution<int>(0, 4)(random);
  for (int i = 0; i < added; ++i) {
    const auto at = std::uniform_int_distribution<std::size_t>(0, rows.size())(random);
    rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(at), Row{idOf(nextID++), 0});
  }
  for (Row& row : rows) {
    if (chance(10)) row.value += 1;
  }
  if (rows.size() > 1 && chance(50)) {
    const auto from = std::uniform_int_distribution<std::size_t>(0, rows.size() - 1)(random);
    const auto to = std::uniform_int_distribution<std::size_t>(0, rows.size() - 1)(random);
    const Row moved = rows[from];
    rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(from));
    rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(to), moved);
  }
  if (chance(5)) std::shuffle(rows.begin(), rows.end(), random);
  if (chance(3)) rows.clear();
  return rows;
}

TEST(RegionListModelTest, AnyNewListIsReachedByDiffWithIndexesFollowingTheirRows) {
  RowsModel model;
  QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
  QSignalSpy resets(&model, &QAbstractItemModel::modelAboutToBeReset);
  QSignalSpy layouts(&model, &QAbstractItemModel::layoutAboutToBeChanged);
  std::set<int> reported;
  QObject::connect(&model, &QAbstractItemModel::dataChanged, [&](const QModelIndex& first, const QModelIndex& last) {
    for (int row = first.row(); row <= last.row(); ++row) reported.insert(row);
  });

  std::mt19937 random(51);
  int nextID = 1;
  std::vector<Row> shown;
  for (int round = 0; round < 400; ++round) {
    SCOPED_TRACE(round);
    const std::vector<Row> next = edited(shown, random, nextID);
    std::map<Uuid, QPersistentModelIndex> indexes;
    for (int i = 0; i < model.rowCount(); ++i) indexes[shown[static_cast<std::size_t>(i)].id] = model.index(i);
    reported.clear();

    model.show(next);

    ASSERT_EQ(model.rowCount(), static_cast<int>(next.size()));
    for (int i = 0; i < model.rowCount(); ++i) {
      const Row& expected = next[static_cast<std::size_t>(i)];
      ASSERT_EQ(model.index(i).data(RowsModel::kIdRole).toString(), RegionListModel::idText(expected.id));
      ASSERT_EQ(model.index(i).data(RowsModel::kValueRole).toInt(), expected.value);
      const auto before = std::find_if(shown.begin(), shown.end(), [&](const Row& row) { return row.id == expected.id; });
      if (before == shown.end()) continue;
      // A kept row: its index moved with it, and it reports a change exactly when its value or
      // its place (and so its number) changed.
      ASSERT_EQ(indexes[expected.id].row(), i);
      const bool changed = before->value != expected.value || before - shown.begin() != i;
      ASSERT_EQ(reported.contains(i), changed) << "row " << i;
    }
    for (const auto& [id, index] : indexes) {
      const bool kept = std::any_of(next.begin(), next.end(), [&](const Row& row) { return row.id == id; });
      ASSERT_EQ(index.isValid(), kept);
    }
    shown = next;
  }
  EXPECT_EQ(resets.count(), 0);
  EXPECT_EQ(layouts.count(), 0);
}

TEST(RegionListModelTest, RepeatedIdsAreToldApartByOccurrence) {
  RowsModel model;
  QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
  const Uuid twice = idOf(7);
  model.show({{twice, 1}, {idOf(8), 2}, {twice, 3}});
  model.show({{idOf(8), 2}, {twice, 1}, {twice, 4}});
  ASSERT_EQ(model.rowCount(), 3);
  EXPECT_EQ(model.index(1).data(RowsModel::kValueRole).toInt(), 1);
  EXPECT_EQ(model.index(2).data(RowsModel::kValueRole).toInt(), 4);
  model.show({{twice, 9}});
  ASSERT_EQ(model.rowCount(), 1);
  EXPECT_EQ(model.index(0).data(RowsModel::kValueRole).toInt(), 9);
}

}  // namespace region_list_model_test
}  // namespace zividadaz::app
