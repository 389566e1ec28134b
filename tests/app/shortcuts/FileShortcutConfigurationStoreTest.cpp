#include "app/shortcuts/FileShortcutConfigurationStore.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/support/storage/Files.h"
#include "tests/app/shortcuts/ShortcutTestValues.h"
#include "tests/support/TemporaryFolder.h"

namespace zividadaz::app {
namespace file_shortcut_configuration_store_test {

namespace fs = std::filesystem;
using A = ShortcutAction;

class FileShortcutConfigurationStoreTest : public ::testing::Test {
 protected:
  fs::path supportFolder() const { return folder_ / "Zividadaz"; }
  fs::path filePath() const { return supportFolder() / "shortcuts.json"; }
  fs::path archivePath() const { return supportFolder() / "shortcuts.corrupt.json"; }
  FileShortcutConfigurationStore store() const { return FileShortcutConfigurationStore(filePath()); }
  void writeStored(const std::string& text) const { writeFileAtomically(filePath(), text); }

  // Loads with standard error captured; the load must leave no line there.
  ShortcutConfiguration loadSilently(FileShortcutConfigurationStore& fileStore) const {
    ::testing::internal::CaptureStderr();
    ShortcutConfiguration loaded = fileStore.load();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    return loaded;
  }

  zividadaz::testing::TemporaryFolder folder_;
};

TEST_F(FileShortcutConfigurationStoreTest, DefaultPathIsInTheSupportFolder) {
  const AppFolders folders([](std::string_view name) -> std::optional<std::string> {
    if (name == "XDG_CONFIG_HOME") return "/cfg";
    return std::nullopt;
  });
  EXPECT_EQ(FileShortcutConfigurationStore::defaultFilePath(folders), "/cfg/Zividadaz/shortcuts.json");
}

TEST_F(FileShortcutConfigurationStoreTest, WithoutAFileLoadsTheDefaultsAndWritesNothing) {
  FileShortcutConfigurationStore fileStore = store();
  EXPECT_EQ(loadSilently(fileStore), ShortcutConfiguration::defaultConfiguration());
  EXPECT_FALSE(fs::exists(supportFolder()));
}

TEST_F(FileShortcutConfigurationStoreTest, SavesEveryCommandAndLoadsItBack) {
  FileShortcutConfigurationStore fileStore = store();
  const ShortcutConfiguration changed{{{A::undo, bound("u", {M::command})}}};
  fileStore.save(changed);

  const Json written = parseJsonText(readFile(filePath()));
  EXPECT_EQ(written.at("bindings").size(), 28u);
  EXPECT_EQ(readFile(filePath()), changed.mergedWithDefaults().encode());
  EXPECT_EQ(store().load(), changed.mergedWithDefaults());
}

TEST_F(FileShortcutConfigurationStoreTest, APartialFileIsMergedWithTheDefaultsAndLeftAsItIs) {
  const std::string text = R"({"bindings": [
    "undo", {"key": {"rawValue": "u"}, "modifiers": ["command"]},
    "redo", {"key": {"rawValue": "y"}, "modifiers": ["command"]},
    "undo", {"key": {"rawValue": "k"}, "modifiers": ["command"]},
    "exportProject", {"key": {"rawValue": "A"}, "modifiers": ["command", "shift"]}]})";
  writeStored(text);
  FileShortcutConfigurationStore fileStore = store();

  const ShortcutConfiguration loaded = loadSilently(fileStore);
  const ShortcutConfiguration expected = ShortcutConfiguration{{{A::undo, bound("k", {M::command})},
                                                                {A::redo, bound("y", {M::command})},
                                                                {A::exportProject, bound("A", {M::command, M::shift})}}}
                                             .mergedWithDefaults();
  EXPECT_EQ(loaded, expected);
  EXPECT_EQ(readFile(filePath()), text);
  EXPECT_FALSE(fs::exists(archivePath()));

  fileStore.save(loaded);
  EXPECT_EQ(parseJsonText(readFile(filePath())).at("bindings").size(), 28u);
}

TEST_F(FileShortcutConfigurationStoreTest, AnUnreadableFileIsMovedAsideReplacingTheLastOne) {
  const std::vector<std::string> texts{
      "not json {",
      "",
      R"({"bindings": ["undo"]})",
      R"({"bindings": ["copy", {"key": {"rawValue": "c"}, "modifiers": ["command"]}]})",
      R"({"bindings": ["undo", {"key": {"rawValue": "c"}, "modifiers": ["meta"]}]})",
      R"({"bindings": ["undo", {"key": {}, "modifiers": ["command"]}]})",
  };
  fs::create_directories(supportFolder());
  writeFileAtomically(archivePath(), "an older unreadable file");
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    writeStored(text);
    FileShortcutConfigurationStore fileStore = store();
    EXPECT_EQ(loadSilently(fileStore), ShortcutConfiguration::defaultConfiguration());
    EXPECT_FALSE(fs::exists(fs::symlink_status(filePath())));
    EXPECT_EQ(readFile(archivePath()), text);
  }
}

TEST_F(FileShortcutConfigurationStoreTest, OnlyARegularFileIsRead) {
  // Opening a FIFO would wait for a writer that never comes.
  fs::create_directories(supportFolder());
  ASSERT_EQ(::mkfifo(filePath().c_str(), 0600), 0);
  FileShortcutConfigurationStore fifoStore = store();
  EXPECT_EQ(loadSilently(fifoStore), ShortcutConfiguration::defaultConfiguration());
  EXPECT_TRUE(fs::is_fifo(archivePath()));
  EXPECT_FALSE(fs::exists(fs::symlink_status(filePath())));

  fs::remove(archivePath());
  fs::create_directories(filePath() / "inside");
  FileShortcutConfigurationStore folderStore = store();
  EXPECT_EQ(loadSilently(folderStore), ShortcutConfiguration::defaultConfiguration());
  EXPECT_TRUE(fs::is_directory(archivePath() / "inside"));
  folderStore.save({});
  EXPECT_EQ(folderStore.load(), ShortcutConfiguration::defaultConfiguration());
  EXPECT_TRUE(fs::is_regular_file(filePath()));
}

TEST_F(FileShortcutConfigurationStoreTest, AnUnreadableFileThatCannotBeMovedIsNeverOverwritten) {
  const std::string text = R"({"bindings": ["undo", {"key": {"rawValue": "u"}, )";
  writeStored(text);
  fs::create_directories(archivePath() / "blocker");  // a folder that is not empty cannot be replaced
  FileShortcutConfigurationStore fileStore = store();

  EXPECT_EQ(loadSilently(fileStore), ShortcutConfiguration::defaultConfiguration());
  EXPECT_EQ(readFile(filePath()), text);

  try {
    fileStore.save({});
    ADD_FAILURE() << "saved over the unreadable file";
  } catch (const FileError& error) {
    EXPECT_TRUE(std::string(error.what()).starts_with("Unable to replace unreadable " + filePath().string()))
        << error.what();
  }
  EXPECT_EQ(readFile(filePath()), text);

  // Once the way is clear, the next save moves the file aside first.
  fs::remove_all(archivePath());
  const ShortcutConfiguration changed{{{A::redo, bound("y", {M::command})}}};
  fileStore.save(changed);
  EXPECT_EQ(readFile(archivePath()), text);
  EXPECT_EQ(store().load(), changed.mergedWithDefaults());

  // The file is no longer the unreadable one: later saves replace it without moving it aside.
  fileStore.save({});
  EXPECT_EQ(readFile(archivePath()), text);
  EXPECT_EQ(store().load(), ShortcutConfiguration::defaultConfiguration());
}

TEST_F(FileShortcutConfigurationStoreTest, ASaveThatCannotCreateTheFolderThrows) {
  writeFileAtomically(supportFolder(), "a plain file where the folder should be");
  FileShortcutConfigurationStore fileStore = store();
  EXPECT_EQ(loadSilently(fileStore), ShortcutConfiguration::defaultConfiguration());
  EXPECT_THROW(fileStore.save({}), FileError);
  EXPECT_EQ(readFile(supportFolder()), "a plain file where the folder should be");
}

}  // namespace file_shortcut_configuration_store_test
}  // namespace zividadaz::app
