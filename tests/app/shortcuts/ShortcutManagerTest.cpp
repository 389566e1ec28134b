#include "app/shortcuts/ShortcutManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include <QVariant>

#include "app/shortcuts/FileShortcutConfigurationStore.h"
#include "app/shortcuts/MemoryShortcutConfigurationStore.h"
#include "engine/support/storage/Files.h"
#include "tests/app/shortcuts/FailingShortcutStore.h"
#include "tests/app/shortcuts/ShortcutTestValues.h"
#include "tests/support/TemporaryFolder.h"

namespace zividadaz::app {
namespace shortcut_manager_test {

namespace fs = std::filesystem;
using A = ShortcutAction;

// Counts the manager's change signals.
struct SignalCounts {
  explicit SignalCounts(ShortcutManager& manager) {
    QObject::connect(&manager, &ShortcutManager::configurationChanged, [this] { ++configuration; });
    QObject::connect(&manager, &ShortcutManager::statusMessageChanged, [this] { ++statusMessage; });
  }
  int configuration = 0;
  int statusMessage = 0;
};

class ShortcutManagerTest : public ::testing::Test {
 protected:
  fs::path filePath() const { return folder_ / "Zividadaz" / "shortcuts.json"; }

  zividadaz::testing::TemporaryFolder folder_;
};

TEST_F(ShortcutManagerTest, StartsFromTheDefaultsWhenNoFileExists) {
  ShortcutManager manager(std::make_unique<FileShortcutConfigurationStore>(filePath()));
  EXPECT_EQ(manager.configuration(), ShortcutConfiguration::defaultConfiguration());
  EXPECT_TRUE(manager.statusMessage().isEmpty());
  EXPECT_FALSE(fs::exists(filePath()));
  EXPECT_EQ(manager.keyboardShortcut(A::redo), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
  EXPECT_EQ(manager.keyboardShortcut(A::playPausePreview), QKeySequence(Qt::Key_Space));
}

TEST_F(ShortcutManagerTest, HoldsEveryCommandWhateverTheStoreLoads) {
  ShortcutManager manager(
      std::make_unique<MemoryShortcutConfigurationStore>(ShortcutConfiguration{{{A::undo, bound("ab", {M::command})}}}));
  EXPECT_EQ(manager.configuration().bindings.size(), 14u);
  EXPECT_EQ(manager.configuration().bindings.at(A::undo), bound("ab", {M::command}));
  EXPECT_TRUE(manager.keyboardShortcut(A::undo).isEmpty());
}

TEST_F(ShortcutManagerTest, RebindingToAHeldBindingSwapsAndSavesOnlyWhenAsked) {
  ShortcutManager manager(std::make_unique<FileShortcutConfigurationStore>(filePath()));
  SignalCounts counts(manager);

  manager.updateBinding(bound("z", {M::command}), A::redo);
  EXPECT_EQ(manager.configuration().bindings.at(A::redo), bound("z", {M::command}));
  EXPECT_EQ(manager.configuration().bindings.at(A::undo), bound("z", {M::command, M::shift}));
  EXPECT_EQ(manager.configuration().bindings.size(), 14u);
  EXPECT_EQ(counts.configuration, 1);
  EXPECT_EQ(counts.statusMessage, 0);
  EXPECT_FALSE(fs::exists(filePath()));

  manager.saveConfiguration();
  EXPECT_EQ(FileShortcutConfigurationStore(filePath()).load(), manager.configuration());
}

TEST_F(ShortcutManagerTest, RebindingKeepsOtherCommandsUnlessTheyHeldTheBinding) {
  auto store = std::make_unique<MemoryShortcutConfigurationStore>();
  const MemoryShortcutConfigurationStore& memory = *store;
  ShortcutManager manager(std::move(store));
  SignalCounts counts(manager);

  manager.updateBinding(defaultBinding(A::undo), A::undo);
  EXPECT_EQ(counts.configuration, 0);
  EXPECT_EQ(manager.configuration(), ShortcutConfiguration::defaultConfiguration());

  manager.updateBinding(bound("u", {M::command, M::option}), A::undo);
  ShortcutConfiguration expected = ShortcutConfiguration::defaultConfiguration();
  expected.bindings[A::undo] = bound("u", {M::command, M::option});
  EXPECT_EQ(manager.configuration(), expected);

  // Reserved shortcuts are the caller's to refuse.
  manager.updateBinding(bound("q", {M::command}), A::undo);
  EXPECT_EQ(manager.configuration().bindings.at(A::undo), bound("q", {M::command}));
  EXPECT_EQ(memory.configuration(), ShortcutConfiguration{});
  EXPECT_EQ(counts.configuration, 2);
}

TEST_F(ShortcutManagerTest, ResetSavesTheDefaultsAndSaysSo) {
  auto store = std::make_unique<MemoryShortcutConfigurationStore>(
      ShortcutConfiguration{{{A::undo, bound("u", {M::command})}}});
  const MemoryShortcutConfigurationStore& memory = *store;
  ShortcutManager manager(std::move(store));
  SignalCounts counts(manager);

  manager.resetToDefaults();
  EXPECT_EQ(manager.configuration(), ShortcutConfiguration::defaultConfiguration());
  EXPECT_EQ(memory.configuration(), ShortcutConfiguration::defaultConfiguration());
  EXPECT_EQ(manager.statusMessage(), QStringLiteral("Reset to the default shortcut set."));
  EXPECT_EQ(counts.configuration, 1);
  EXPECT_EQ(counts.statusMessage, 1);
}

TEST_F(ShortcutManagerTest, AFailedResetKeepsTheDefaultsAndSaysTheSaveFailed) {
  writeFileAtomically(filePath().parent_path(), "a plain file where the folder should be");
  ShortcutManager manager(std::make_unique<FileShortcutConfigurationStore>(filePath()));
  manager.updateBinding(bound("u", {M::command}), A::undo);

  EXPECT_THROW(manager.saveConfiguration(), FileError);
  EXPECT_TRUE(manager.statusMessage().isEmpty());

  manager.resetToDefaults();
  EXPECT_EQ(manager.configuration(), ShortcutConfiguration::defaultConfiguration());
  EXPECT_EQ(manager.statusMessage(), QStringLiteral("Failed to save keyboard shortcuts."));

  ShortcutManager failing(std::make_unique<FailingShortcutStore>());
  failing.resetToDefaults();
  EXPECT_EQ(failing.statusMessage(), QStringLiteral("Failed to save keyboard shortcuts."));
}

TEST_F(ShortcutManagerTest, ListsTheCommandsOfEachGroupInDeclarationOrder) {
  using G = ShortcutActionGroup;
  EXPECT_EQ(ShortcutManager::actions(G::file), (std::vector{A::openProject, A::saveProject, A::exportProject}));
  EXPECT_EQ(ShortcutManager::actions(G::playback),
            (std::vector{A::playPausePreview, A::jumpTrimStart, A::jumpTrimEnd, A::toggleDetachedPreview}));
  EXPECT_EQ(ShortcutManager::actions(G::history), (std::vector{A::undo, A::redo}));
  EXPECT_EQ(ShortcutManager::actions(G::create),
            (std::vector{A::addSpeedRegion, A::addTextAnnotation, A::addImageAnnotation, A::addFigureAnnotation}));
  EXPECT_EQ(ShortcutManager::actions(G::help), (std::vector{A::showShortcutReference}));
}

TEST_F(ShortcutManagerTest, TheStatusMessageIsSetByItsUsers) {
  ShortcutManager manager(std::make_unique<MemoryShortcutConfigurationStore>());
  SignalCounts counts(manager);
  manager.setStatusMessage(QStringLiteral("Shortcut rebinding cancelled."));
  manager.setStatusMessage(QStringLiteral("Shortcut rebinding cancelled."));
  EXPECT_EQ(manager.property("statusMessage").toString(), QStringLiteral("Shortcut rebinding cancelled."));
  manager.setStatusMessage({});
  EXPECT_TRUE(manager.statusMessage().isEmpty());
  EXPECT_EQ(counts.statusMessage, 2);
}

}  // namespace shortcut_manager_test
}  // namespace zividadaz::app
