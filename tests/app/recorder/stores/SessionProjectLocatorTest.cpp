#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/recorder/stores/SessionProjectLocator.h"
#include "engine/support/storage/Files.h"
#include "tests/support/ScopedLocale.h"
#include "tests/support/ScopedTimeZone.h"
#include "tests/support/TemporaryFolder.h"

namespace session_project_locator_test {

using namespace zividadaz;
using namespace zividadaz::app;
namespace fs = std::filesystem;

// 1 March 2025, 21:30:00 UTC.
std::chrono::system_clock::time_point marchEvening() {
  return std::chrono::sys_days{std::chrono::year(2025) / 3 / 1} + std::chrono::hours(21) + std::chrono::minutes(30);
}

void touch(const fs::path& path) { std::ofstream(path) << "x"; }

TEST(SessionProjectLocatorTest, DefaultRootIsInTheVideosFolderAndTouchesNothing) {
  zividadaz::testing::TemporaryFolder temporary;
  const AppFolders folders([&](std::string_view name) -> std::optional<std::string> {
    if (name == "XDG_VIDEOS_DIR") return (temporary / "Videos").string();
    if (name == "XDG_CONFIG_HOME") return (temporary / "config").string();
    if (name == "HOME") return temporary.path().string();
    return std::nullopt;
  });
  const SessionProjectLocator locator(folders);
  EXPECT_EQ(locator.defaultRootDirectory(), temporary / "Videos" / "ZividadazProjects");
  EXPECT_TRUE(fs::is_empty(temporary.path()));
}

TEST(SessionProjectLocatorTest, StampIsLocalWallClockWithWesternDigits) {
  zividadaz::testing::ScopedTimeZone zone("UTC-2");
  zividadaz::testing::ScopedLocale locale("ar_EG.UTF-8");
  zividadaz::testing::TemporaryFolder root;
  const SessionProjectLocator locator(root.path());
  EXPECT_EQ(locator.makeSessionProjectURL(root.path(), marchEvening()), root / "session-20250301-233000");
}

TEST(SessionProjectLocatorTest, TakenNamesGetTheFirstFreeSuffixFromTwo) {
  zividadaz::testing::ScopedTimeZone zone("UTC");
  const std::string base = "session-20250301-213000";
  const struct {
    const char* name;
    std::vector<std::string> taken;
    std::string expected;
  } cases[] = {
      {"free", {}, base},
      {"base taken", {base}, base + "-2"},
      {"base and -2 taken", {base, base + "-2"}, base + "-3"},
      {"-3 taken, -2 free", {base, base + "-3"}, base + "-2"},
  };
  for (const auto& testCase : cases) {
    SCOPED_TRACE(testCase.name);
    zividadaz::testing::TemporaryFolder root;
    for (const std::string& name : testCase.taken) fs::create_directory(root / name);
    const SessionProjectLocator locator(root.path());
    EXPECT_EQ(locator.makeSessionProjectURL(root.path(), marchEvening()), root / testCase.expected);
    EXPECT_EQ(locator.reserveSessionProjectFolder(root.path(), marchEvening()), root / testCase.expected);
    EXPECT_TRUE(fs::is_directory(root / testCase.expected));
  }
}

TEST(SessionProjectLocatorTest, PlainFileCountsAsTaken) {
  zividadaz::testing::ScopedTimeZone zone("UTC");
  zividadaz::testing::TemporaryFolder root;
  touch(root / "session-20250301-213000");
  const SessionProjectLocator locator(root.path());
  EXPECT_EQ(locator.makeSessionProjectURL(root.path(), marchEvening()), root / "session-20250301-213000-2");
  EXPECT_EQ(locator.reserveSessionProjectFolder(root.path(), marchEvening()), root / "session-20250301-213000-2");
}

TEST(SessionProjectLocatorTest, ReservingTwiceInOneSecondGivesTwoFolders) {
  zividadaz::testing::ScopedTimeZone zone("UTC");
  zividadaz::testing::TemporaryFolder root;
  const SessionProjectLocator locator(root.path());
  const fs::path first = locator.reserveSessionProjectFolder(root.path(), marchEvening());
  const fs::path second = locator.reserveSessionProjectFolder(root.path(), marchEvening());
  EXPECT_NE(first, second);
  EXPECT_TRUE(fs::is_directory(first));
  EXPECT_TRUE(fs::is_directory(second));
}

TEST(SessionProjectLocatorTest, MissingRootIsNotCreatedByNamingButFailsAReservation) {
  zividadaz::testing::ScopedTimeZone zone("UTC");
  zividadaz::testing::TemporaryFolder temporary;
  const fs::path root = temporary / "missing";
  const SessionProjectLocator locator(temporary.path());
  EXPECT_EQ(locator.makeSessionProjectURL(root, marchEvening()), root / "session-20250301-213000");
  EXPECT_FALSE(fs::exists(root));
  EXPECT_THROW(locator.reserveSessionProjectFolder(root, marchEvening()), FileError);
}

TEST(SessionProjectLocatorTest, EnsureRootCreatesParentsAndFailsUnderAPlainFile) {
  zividadaz::testing::TemporaryFolder temporary;
  const SessionProjectLocator locator(temporary.path());
  locator.ensureRootDirectoryExists(temporary / "a" / "b" / "ZividadazProjects");
  EXPECT_TRUE(fs::is_directory(temporary / "a" / "b" / "ZividadazProjects"));
  locator.ensureRootDirectoryExists(temporary / "a" / "b" / "ZividadazProjects");

  touch(temporary / "file");
  EXPECT_THROW(locator.ensureRootDirectoryExists(temporary / "file" / "ZividadazProjects"), FileError);
}

// What killed starts leave is an empty session folder; anything that holds something stays.
TEST(SessionProjectLocatorTest, OnlyEmptySessionFoldersAreRemoved) {
  zividadaz::testing::TemporaryFolder temporary;
  const fs::path root = temporary / "ZividadazProjects";
  fs::create_directories(root / "session-20250301-213000");
  fs::create_directories(root / "session-20250301-213000-2");
  fs::create_directories(root / "session-20250301-213500" / "Exports");
  fs::create_directories(root / "session-20250301-215000");
  touch(root / "session-20250301-215000" / "manifest.json");
  fs::create_directories(root / "My demo");
  touch(root / "session-file");
  fs::create_directories(temporary / "elsewhere");
  fs::create_symlink(temporary / "elsewhere", root / "session-link");
  const SessionProjectLocator locator(temporary.path());

  locator.removeEmptySessionFolders(root);

  std::vector<std::string> left;
  for (const fs::directory_entry& entry : fs::directory_iterator(root)) left.push_back(entry.path().filename().string());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"My demo", "session-20250301-213500", "session-20250301-215000",
                                            "session-file", "session-link"}));
  EXPECT_TRUE(fs::is_directory(temporary / "elsewhere"));
  // A root that is missing or no folder is no failure.
  locator.removeEmptySessionFolders(temporary / "missing");
  locator.removeEmptySessionFolders(root / "session-file");
}

}  // namespace session_project_locator_test
