#include "engine/project/EditsRecoveryFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <string>

#include "engine/support/storage/Files.h"
#include "engine/support/storage/JsonErrors.h"
#include "tests/support/ProjectFixtures.h"
#include "tests/support/TemporaryFolder.h"

namespace zividadaz {
namespace edits_recovery_file_test {

namespace fs = std::filesystem;

struct Fixture {
  testing::TemporaryFolder folder;
  fs::path root = folder.path() / "Demo";
  ProjectPackage package = [this] {
    testing::writePackage(root, 2);
    return ProjectPackage::load(root);
  }();
  EditsRecoveryFile recovery{package};

  EditsDocument editedCrop(double x) const {
    EditsDocument edits = package.loadEdits();
    edits.timeline.cropTrack.region = CropRegion::make({x, 0, 0.5, 0.5});
    return edits;
  }
};

TEST(EditsRecoveryFileTest, LivesBesideTheEditsDocumentAndNeverTouchesIt) {
  Fixture fixture;
  EXPECT_EQ(fixture.recovery.location(), fixture.package.editsURL().string() + ".recovery");
  const std::string stored = readFile(fixture.package.editsURL());

  EXPECT_EQ(fixture.recovery.read(), std::nullopt);
  fixture.recovery.write(fixture.editedCrop(0.2));
  EXPECT_EQ(fixture.recovery.read(), fixture.editedCrop(0.2));
  fixture.recovery.write(fixture.editedCrop(0.3));
  EXPECT_EQ(fixture.recovery.read(), fixture.editedCrop(0.3));
  EXPECT_EQ(readFile(fixture.package.editsURL()), stored);

  fixture.recovery.remove();
  EXPECT_FALSE(fs::exists(fixture.recovery.location()));
  EXPECT_EQ(fixture.recovery.read(), std::nullopt);
  fixture.recovery.remove();  // nothing left to remove is no failure
  EXPECT_EQ(readFile(fixture.package.editsURL()), stored);
  // The copy is no file of the package's own: the package still checks out.
  EXPECT_NO_THROW(ProjectPackage::load(fixture.root));
}

TEST(EditsRecoveryFileTest, ADamagedCopyFailsToReadAndAFailedWriteKeepsThePreviousCopy) {
  Fixture fixture;
  testing::writeText(fixture.recovery.location(), "{\"timeline\": ");
  EXPECT_THROW(fixture.recovery.read(), JsonDecodeError);

  fixture.recovery.write(fixture.editedCrop(0.2));
  // A non-finite number cannot be written; the copy before it stays whole.
  EditsDocument broken = fixture.editedCrop(0.3);
  broken.timeline.cropTrack.region.x = std::numeric_limits<double>::quiet_NaN();
  EXPECT_ANY_THROW(fixture.recovery.write(broken));
  EXPECT_EQ(fixture.recovery.read(), fixture.editedCrop(0.2));
}

TEST(EditsRecoveryFileTest, AFolderThatCannotBeWrittenFailsWithAFileError) {
  Fixture fixture;
  // A plain file where the package's folder must be.
  const fs::path movedAside = fixture.folder.path() / "Demo moved";
  fs::rename(fixture.root, movedAside);
  testing::writeText(fixture.root, "not a folder");
  EXPECT_THROW(fixture.recovery.write(fixture.editedCrop(0.2)), FileError);
  EXPECT_THROW(fixture.recovery.read(), FileError);
  EXPECT_THROW(fixture.recovery.remove(), FileError);
}

}  // namespace edits_recovery_file_test
}  // namespace zividadaz
