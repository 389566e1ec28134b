#include "engine/support/Files.h"

#include <gtest/gtest.h>

#include "tests/support/TemporaryFolder.h"

namespace zividadaz {
namespace {

namespace fs = std::filesystem;

TEST(FilesTest, CreatesFoldersAndReplacesWholeFiles) {
  testing::TemporaryFolder folder;
  const auto file = folder / "a" / "b" / "store.json";
  writeFileAtomically(file, "first");
  EXPECT_EQ(readFile(file), "first");
  writeFileAtomically(file, "second, longer");
  EXPECT_EQ(readFile(file), "second, longer");
  // No temporary files are left beside it.
  int entries = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(file.parent_path())) ++entries;
  EXPECT_EQ(entries, 1);
}

TEST(FilesTest, FailureLeavesNothingBehind) {
  testing::TemporaryFolder folder;
  // A plain file where the folder must be.
  writeFileAtomically(folder / "blocker", "x");
  EXPECT_THROW(writeFileAtomically(folder / "blocker" / "store.json", "data"), FileError);
  // A folder where the file must be: rename fails, the folder stays and no temporary remains.
  fs::create_directories(folder / "taken");
  EXPECT_THROW(writeFileAtomically(folder / "taken", "data"), FileError);
  EXPECT_TRUE(fs::is_directory(folder / "taken"));
  int entries = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder.path())) ++entries;
  EXPECT_EQ(entries, 2);
}

TEST(FilesTest, ReadingAMissingFile) {
  testing::TemporaryFolder folder;
  EXPECT_FALSE(readFileIfExists(folder / "missing").has_value());
  EXPECT_THROW(readFile(folder / "missing"), FileError);
  EXPECT_THROW(readFileIfExists(folder.path()), FileError);
}

}  // namespace
}  // namespace zividadaz
