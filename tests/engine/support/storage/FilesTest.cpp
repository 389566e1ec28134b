#include "engine/support/storage/Files.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>

#include <string>

#include "tests/support/TemporaryFolder.h"

namespace zividadaz {
namespace files_test {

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
  // A folder holding a file where the file must be: the replace itself fails, after the new bytes
  // were written; what was there stays as it was and no temporary remains.
  writeFileAtomically(folder / "taken" / "kept.json", "kept");
  EXPECT_THROW(writeFileAtomically(folder / "taken", "data"), FileError);
  EXPECT_TRUE(fs::is_directory(folder / "taken"));
  EXPECT_EQ(readFile(folder / "taken" / "kept.json"), "kept");
  int entries = 0;
  for ([[maybe_unused]] const auto& entry : fs::recursive_directory_iterator(folder.path())) ++entries;
  EXPECT_EQ(entries, 3);
}

TEST(FilesTest, WholeReadsTakeRegularFilesUpToTheLimit) {
  testing::TemporaryFolder folder;
  const auto file = folder / "document.json";
  writeFileAtomically(file, "0123456789");
  EXPECT_EQ(readFile(file, 10), "0123456789");
  EXPECT_EQ(MappedFile(file).bytes(), "0123456789");
  try {
    readFile(file, 9);
    ADD_FAILURE() << "read";
  } catch (const FileError& error) {
    EXPECT_EQ(std::string(error.what()), "Unable to read " + file.string() + ": File too large");
  }
  writeFileAtomically(file, "");
  EXPECT_EQ(MappedFile(file).bytes(), "");

  // A pipe would hold the read until a writer came, and a folder has no bytes.
  ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0644), 0);
  for (const auto& path : {folder / "pipe", folder.path()}) {
    SCOPED_TRACE(path);
    EXPECT_THROW(readFile(path), FileError);
    EXPECT_THROW(MappedFile{path}, FileError);
    EXPECT_THROW(copyFileAtomically(path, folder / "copy"), FileError);
  }
  EXPECT_THROW(MappedFile(folder / "missing"), FileError);
  EXPECT_FALSE(fs::exists(folder / "copy"));
}

TEST(FilesTest, CopiesReplaceWholeFiles) {
  testing::TemporaryFolder folder;
  std::string large(300'000, 'x');
  large.back() = 'y';
  writeFileAtomically(folder / "source", large);
  writeFileAtomically(folder / "copy", "old");
  copyFileAtomically(folder / "source", folder / "copy");
  EXPECT_EQ(readFile(folder / "copy"), large);
  EXPECT_THROW(copyFileAtomically(folder / "missing", folder / "copy"), FileError);
  EXPECT_EQ(readFile(folder / "copy"), large);
}

TEST(FilesTest, ReadingAMissingFile) {
  testing::TemporaryFolder folder;
  EXPECT_FALSE(readFileIfExists(folder / "missing").has_value());
  EXPECT_THROW(readFile(folder / "missing"), FileError);
  EXPECT_THROW(readFileIfExists(folder.path()), FileError);
}

// Callers tell a full disk from other failures by the errno the error carries.
TEST(FilesTest, FailuresCarryTheSystemsErrorNumber) {
  testing::TemporaryFolder folder;
  try {
    readFile(folder / "missing");
    FAIL() << "read a missing file";
  } catch (const FileError& error) {
    EXPECT_EQ(error.errorNumber(), ENOENT);
  }
  try {
    throwFileError("Unable to write", folder / "movie.mp4", ENOSPC);
  } catch (const FileError& error) {
    EXPECT_EQ(error.errorNumber(), ENOSPC);
    EXPECT_EQ(std::string(error.what()), "Unable to write " + (folder / "movie.mp4").string() + ": No space left on device");
  }
  EXPECT_EQ(FileError("Not a regular file").errorNumber(), 0);
}

}  // namespace files_test
}  // namespace zividadaz
