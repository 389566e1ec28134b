#include "engine/support/storage/AppFolders.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <map>

#include "engine/support/storage/Files.h"
#include "tests/support/TemporaryFolder.h"

namespace zividadaz {
namespace app_folders_test {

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

TEST(AppFoldersTest, VideosFolderComesFromTheDesktopsUserDirsFile) {
  const struct {
    const char* file;
    const char* expected;  // relative: below the home folder
    const char* name;
  } cases[] = {
      {"XDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_VIDEOS_DIR=\"$HOME/Vidéos\"\n", "Vidéos", "localised"},
      {"# XDG_VIDEOS_DIR=\"$HOME/Old\"\n  XDG_VIDEOS_DIR = \"$HOME/Films\"", "Films", "comment, blanks, no newline"},
      {"XDG_VIDEOS_DIR=\"/srv/media/videos\"\n", "/srv/media/videos", "absolute"},
      {"XDG_VIDEOS_DIR=\"$HOME/My \\\"Clips\\\"\"\n", "My \"Clips\"", "escaped quotes"},
      {"XDG_VIDEOS_DIR=\"$HOME/A\"\nXDG_VIDEOS_DIR=\"$HOME/B\"\n", "B", "last entry wins"},
      {"XDG_VIDEOS_DIR=\"$HOME/Media/../Clips\"\n", "Clips", "climbs back inside the home folder"},
      {"XDG_VIDEOS_DIR=\"$HOME//Clips\"\n", "Clips", "doubled slash stays below home"},
      {"XDG_VIDEOS_DIR=\"$HOME/\"\n", "Videos", "turned off"},
      {"XDG_VIDEOS_DIR=\"$HOME\"\n", "Videos", "the home folder itself"},
      {"XDG_VIDEOS_DIR=\"$HOME/../../etc\"\n", "Videos", "escapes the home folder"},
      {"XDG_VIDEOS_DIR=\"$HOME/Clips/../..\"\n", "Videos", "climbs to the home folder's parent"},
      {"XDG_VIDEOS_DIR=\"Clips\"\n", "Videos", "relative without $HOME"},
      {"XDG_VIDEOS_DIR=\"$HOMEClips\"\n", "Videos", "no slash after $HOME"},
      {"XDG_VIDEOS_DIR=$HOME/Clips\n", "Videos", "unquoted"},
      {"XDG_VIDEOS_DIRS=\"$HOME/Clips\"\n", "Videos", "another key"},
      {"", "Videos", "empty file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TemporaryFolder home;
    writeFileAtomically(home / ".config" / "user-dirs.dirs", c.file);
    const AppFolders folders(environment({{"HOME", home.path().string()}}));
    EXPECT_EQ(folders.videosFolder(), home.path() / c.expected);
  }
}

TEST(AppFoldersTest, VideosVariableWinsOverTheUserDirsFile) {
  testing::TemporaryFolder home;
  writeFileAtomically(home / "cfg" / "user-dirs.dirs", "XDG_VIDEOS_DIR=\"$HOME/Clips\"\n");
  const std::string config = (home / "cfg").string();
  EXPECT_EQ(AppFolders(environment({{"HOME", home.path().string()}, {"XDG_CONFIG_HOME", config}})).videosFolder(),
            home / "Clips");
  EXPECT_EQ(AppFolders(environment({{"HOME", home.path().string()},
                                    {"XDG_CONFIG_HOME", config},
                                    {"XDG_VIDEOS_DIR", "/vid"}}))
                .videosFolder(),
            "/vid");
  // The file's place only counts when it is a readable regular file.
  testing::TemporaryFolder other;
  std::filesystem::create_directories(other / ".config" / "user-dirs.dirs");
  EXPECT_EQ(AppFolders(environment({{"HOME", other.path().string()}})).videosFolder(), other / "Videos");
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

}  // namespace app_folders_test
}  // namespace zividadaz
