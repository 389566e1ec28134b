#include "engine/export/PartialExportFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/ProjectFixtures.h"
#include "tests/support/TemporaryFolder.h"

namespace zividadaz {
namespace partial_export_file_test {

namespace fs = std::filesystem;

TEST(PartialExportFileTest, LeftoversOfExportsThatNeverEndedAreRemovedAndNothingElse) {
  testing::TemporaryFolder folder;
  const fs::path exports = folder.path() / "Exports";
  const fs::path finished = exports / "export-20260101-120000.mp4";
  // What a killed export leaves: its partial file, never renamed.
  const fs::path partial = exports / "export-20260101-120500.mp4.partial-3F2504E0-4F89-41D3-9A0C-0305E82C3301";
  testing::writeText(partial, "half a movie");
  const fs::path folderOfThatName = exports / "notes.partial-keep";
  testing::writeText(finished, "movie");
  fs::create_directories(folderOfThatName);

  PartialExportFile::removeLeftovers(exports);

  EXPECT_FALSE(fs::exists(partial));
  EXPECT_TRUE(fs::exists(finished));
  EXPECT_TRUE(fs::is_directory(folderOfThatName));

  // Neither a missing folder nor a plain file where it would be is a failure.
  EXPECT_NO_THROW(PartialExportFile::removeLeftovers(folder.path() / "Missing"));
  EXPECT_NO_THROW(PartialExportFile::removeLeftovers(finished));
}

TEST(PartialExportFileTest, AnUncommittedFileIsRemovedAndACommittedOneReplacesTheDestination) {
  testing::TemporaryFolder folder;
  const fs::path destination = folder.path() / "export.mp4";
  fs::path abandoned;
  {
    const PartialExportFile partial(destination);
    abandoned = partial.path();
    EXPECT_NE(abandoned.filename().string().find("export.mp4.partial-"), std::string::npos);
    testing::writeText(partial.path(), "half");
  }
  EXPECT_FALSE(fs::exists(abandoned));

  testing::writeText(destination, "older");
  PartialExportFile partial(destination);
  testing::writeText(partial.path(), "newer");
  partial.commit();
  EXPECT_FALSE(fs::exists(partial.path()));
  EXPECT_EQ(fs::file_size(destination), 5u);
}

}  // namespace partial_export_file_test
}  // namespace zividadaz
