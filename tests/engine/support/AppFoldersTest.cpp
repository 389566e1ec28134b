#include "engine/support/AppFolders.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <map>

#include "engine/support/Files.h"
#include "tests/support/TemporaryFolder.h"

namespace zividadaz {
namespace {

AppFolders::Environment environment(std::map<std::string, std::string> values) {
  return [values = std::move(values)](std::string_view name) -> std::optional<std::string> {
    const auto found = values.find(std::string(name));
    if (found == values.end()) return std::nullopt;
    return found->second;
  };
}

TEST(AppFoldersTest, XdgVariablesWinOverHomeDefaults) {
  const AppFolders defaults(environment({{"HOME", "/home/ada"}}));
  EXPECT_EQ(defaults.supportFolder(), "/home/ada/.config/Zividadaz");
  EXPECT_EQ(defaults.videosFolder(), "/home/ada/Videos");
  EXPECT_EQ(defaults.captureFolder(), "/home/ada/.cache/Zividadaz/capture");

  const AppFolders custom(environment(
      {{"HOME", "/home/ada"}, {"XDG_CONFIG_HOME", "/cfg"}, {"XDG_VIDEOS_DIR", "/vid"}, {"XDG_CACHE_HOME", "/c"}}));
  EXPECT_EQ(custom.supportFolder(), "/cfg/Zividadaz");
  EXPECT_EQ(custom.videosFolder(), "/vid");
  EXPECT_EQ(custom.captureFolder(), "/c/Zividadaz/capture");

  // Relative or empty values do not count.
  const AppFolders relative(environment({{"HOME", "/home/ada"}, {"XDG_CONFIG_HOME", "cfg"}, {"XDG_CACHE_HOME", ""}}));
  EXPECT_EQ(relative.supportFolder(), "/home/ada/.config/Zividadaz");
  EXPECT_EQ(relative.captureFolder(), "/home/ada/.cache/Zividadaz/capture");
}

TEST(AppFoldersTest, CaptureFolderIsPrivate) {
  testing::TemporaryFolder folder;
  const AppFolders folders(environment({{"HOME", folder.path().string()}}));
  const auto& capture = folders.ensureCaptureFolder();
  struct stat info {};
  ASSERT_EQ(::stat(capture.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);

  const AppFolders blocked(environment({{"HOME", folder.path().string()}, {"XDG_CACHE_HOME", (folder / "file").string()}}));
  writeFileAtomically(folder / "file", "x");
  EXPECT_THROW(blocked.ensureCaptureFolder(), FileError);
}

}  // namespace
}  // namespace zividadaz
