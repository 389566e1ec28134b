#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "engine/render/composition/PackageFile.h"
#include "tests/support/TemporaryFolder.h"

namespace zividadaz {
namespace package_file_test {

namespace fs = std::filesystem;
using testing::TemporaryFolder;

class PackageFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(package_ / "Audio");
    std::ofstream(package_ / "Audio" / "music-bed.m4a") << "sound";
    std::ofstream(folder_ / "outside.png") << "picture";
    fs::create_directories(folder_ / "elsewhere");
    std::ofstream(folder_ / "elsewhere" / "logo.png") << "picture";
  }

  TemporaryFolder folder_;
  fs::path package_ = folder_ / "Demo.zividadaz";
};

TEST_F(PackageFileTest, RelativePathsLieInThePackageAndAreTrimmed) {
  const PackageFile music = resolvePackageFile(" Audio/music-bed.m4a \n", package_);
  EXPECT_EQ(music.kind, PackageFile::Kind::file);
  EXPECT_TRUE(music.isOpenable());
  EXPECT_EQ(music.location, package_ / "Audio" / "music-bed.m4a");

  const PackageFile absent = resolvePackageFile("Audio/voice.m4a", package_);
  EXPECT_EQ(absent.kind, PackageFile::Kind::missing);
  EXPECT_EQ(absent.location, package_ / "Audio" / "voice.m4a");
  EXPECT_FALSE(absent.isOpenable());

  EXPECT_EQ(resolvePackageFile("Audio/music-bed.m4a/x", package_).kind, PackageFile::Kind::missing);
  for (const char* blank : {"", "  \t\n"}) {
    const PackageFile none = resolvePackageFile(blank, package_);
    EXPECT_EQ(none.kind, PackageFile::Kind::blank);
    EXPECT_TRUE(none.location.empty());
  }
}

TEST_F(PackageFileTest, AbsolutePathsAreTakenAsTheyAre) {
  const fs::path picture = folder_ / "outside.png";
  const PackageFile chosen = resolvePackageFile("  " + picture.string(), package_);
  EXPECT_EQ(chosen.kind, PackageFile::Kind::file);
  EXPECT_EQ(chosen.location, picture);
  EXPECT_EQ(resolvePackageFile((folder_ / "none.png").string(), package_).kind, PackageFile::Kind::missing);
}

TEST_F(PackageFileTest, NothingOutsideThePackageOrOtherThanAFileIsOpened) {
  fs::create_symlink(folder_ / "outside.png", package_ / "linked.png");
  fs::create_directory_symlink(folder_ / "elsewhere", package_ / "Pictures");
  fs::create_symlink(package_ / "Audio" / "music-bed.m4a", package_ / "inside.m4a");
  ASSERT_EQ(::mkfifo((package_ / "pipe.m4a").c_str(), 0600), 0);
  struct Case {
    const char* path;
    PackageFile::Kind kind;
  };
  const Case cases[] = {
      {"../outside.png", PackageFile::Kind::refused},
      {"Audio/../../outside.png", PackageFile::Kind::refused},
      {"Audio/../Audio/music-bed.m4a", PackageFile::Kind::refused},
      {"linked.png", PackageFile::Kind::refused},
      {"Pictures/logo.png", PackageFile::Kind::refused},
      {"pipe.m4a", PackageFile::Kind::refused},
      {"Audio", PackageFile::Kind::refused},
      {"inside.m4a", PackageFile::Kind::file},
      {"./Audio/music-bed.m4a", PackageFile::Kind::file},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(resolvePackageFile(c.path, package_).kind, c.kind);
  }
  // An absolute path may name any regular file, but still no pipe.
  EXPECT_EQ(resolvePackageFile((package_ / "pipe.m4a").string(), package_).kind, PackageFile::Kind::refused);
}

}  // namespace package_file_test
}  // namespace zividadaz
