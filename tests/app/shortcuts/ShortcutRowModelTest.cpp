// The lists behind the shortcut settings and the reference sheet: order, groups, labels that
// follow every change of the bindings, and the reserved shortcuts' sentences.
#include "app/shortcuts/ShortcutRowModel.h"

#include <gtest/gtest.h>

#include <memory>

#include <QSignalSpy>

#include "app/shortcuts/FixedShortcutModel.h"
#include "app/shortcuts/MemoryShortcutConfigurationStore.h"
#include "tests/app/shortcuts/ShortcutTestValues.h"

namespace zividadaz::app {
namespace shortcut_row_model_test {

using A = ShortcutAction;

QStringList column(const QAbstractListModel& model, int role) {
  QStringList values;
  for (int row = 0; row < model.rowCount(); ++row) values.append(model.data(model.index(row), role).toString());
  return values;
}

TEST(ShortcutRowModelTest, ListsEveryCommandGroupByGroupOrOneGroup) {
  ShortcutManager manager(std::make_unique<MemoryShortcutConfigurationStore>());
  ShortcutRowModel rows;
  EXPECT_EQ(rows.rowCount(), 0);  // no manager yet
  rows.setManager(&manager);
  EXPECT_EQ(column(rows, ShortcutRowModel::ActionRole),
            (QStringList{"openProject", "saveProject", "exportProject", "playPausePreview", "jumpTrimStart",
                         "jumpTrimEnd", "toggleDetachedPreview", "undo", "redo", "addSpeedRegion",
                         "addTextAnnotation", "addImageAnnotation", "addFigureAnnotation", "showShortcutReference"}));
  EXPECT_EQ(ShortcutRowModel::groups(), (QStringList{"file", "playback", "history", "create", "help"}));
  EXPECT_TRUE(rows.groupTitle().isEmpty());

  QSignalSpy counts(&rows, &ShortcutRowModel::countChanged);
  rows.setGroup(QStringLiteral("history"));
  EXPECT_EQ(rows.groupTitle(), QStringLiteral("History"));
  EXPECT_EQ(column(rows, ShortcutRowModel::TitleRole), (QStringList{"Undo", "Redo"}));
  EXPECT_EQ(column(rows, ShortcutRowModel::BindingLabelRole), (QStringList{"Ctrl+Z", "Ctrl+Shift+Z"}));
  EXPECT_EQ(rows.data(rows.index(0), ShortcutRowModel::SummaryRole).toString(),
            QStringLiteral("Undo the last editing change."));
  EXPECT_EQ(counts.count(), 1);

  rows.setGroup(QStringLiteral("nonsense"));
  EXPECT_EQ(rows.rowCount(), 0);
  EXPECT_TRUE(rows.groupTitle().isEmpty());
}

TEST(ShortcutRowModelTest, LabelsFollowEveryChangeOfTheBindings) {
  ShortcutManager manager(std::make_unique<MemoryShortcutConfigurationStore>());
  ShortcutRowModel rows;
  rows.setManager(&manager);
  rows.setGroup(QStringLiteral("history"));
  QSignalSpy changes(&rows, &ShortcutRowModel::dataChanged);

  manager.updateBinding(bound("z", {M::command}), A::redo);  // a swap with undo
  ASSERT_EQ(changes.count(), 1);
  EXPECT_EQ(changes.at(0).at(2).value<QList<int>>(), QList<int>{ShortcutRowModel::BindingLabelRole});
  EXPECT_EQ(column(rows, ShortcutRowModel::BindingLabelRole), (QStringList{"Ctrl+Shift+Z", "Ctrl+Z"}));

  manager.resetToDefaults();
  EXPECT_EQ(changes.count(), 2);
  EXPECT_EQ(column(rows, ShortcutRowModel::BindingLabelRole), (QStringList{"Ctrl+Z", "Ctrl+Shift+Z"}));

  // A manager that goes away leaves an empty list, not a dangling one.
  auto shortLived = std::make_unique<ShortcutManager>(std::make_unique<MemoryShortcutConfigurationStore>());
  rows.setManager(shortLived.get());
  QSignalSpy resets(&rows, &ShortcutRowModel::modelReset);
  QSignalSpy counts(&rows, &ShortcutRowModel::countChanged);
  QSignalSpy managers(&rows, &ShortcutRowModel::managerChanged);
  shortLived.reset();
  EXPECT_EQ(rows.rowCount(), 0);
  EXPECT_EQ(rows.manager(), nullptr);
  // Views that listed the rows are told they are gone.
  EXPECT_EQ(resets.count(), 1);
  EXPECT_EQ(counts.count(), 1);
  EXPECT_EQ(managers.count(), 1);
}

TEST(FixedShortcutModelTest, ReservedShortcutsWithTheirSentences) {
  FixedShortcutModel fixed;
  EXPECT_EQ(column(fixed, FixedShortcutModel::LabelRole),
            (QStringList{"Settings", "Quit", "Close Window", "Hide Zividadaz", "Minimize Window", "Cancel Rebinding"}));
  EXPECT_EQ(column(fixed, FixedShortcutModel::BindingLabelRole),
            (QStringList{"Ctrl+,", "Ctrl+Q", "Ctrl+W", "Ctrl+H", "Ctrl+M", "Esc"}));
  const QStringList settings = column(fixed, FixedShortcutModel::SettingsDetailRole);
  const QStringList reference = column(fixed, FixedShortcutModel::ReferenceDetailRole);
  for (int row = 0; row < 5; ++row) {
    EXPECT_EQ(settings[row], QStringLiteral("Reserved app command."));
    EXPECT_EQ(reference[row], QStringLiteral("Core Linux app command."));
  }
  EXPECT_EQ(settings[5], QStringLiteral("Reserved while editing shortcut bindings."));
  EXPECT_EQ(reference[5], QStringLiteral("Used only while recording a new shortcut."));
}

}  // namespace shortcut_row_model_test
}  // namespace zividadaz::app
