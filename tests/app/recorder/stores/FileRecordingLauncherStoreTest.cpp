#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/recorder/stores/FileRecordingLauncherStore.h"
#include "engine/support/storage/Files.h"
#include "engine/support/storage/JsonErrors.h"
#include "tests/support/ScopedTimeZone.h"
#include "tests/support/TemporaryFolder.h"

namespace file_recording_launcher_store_test {

using namespace zividadaz;
using namespace zividadaz::app;
namespace fs = std::filesystem;
using std::chrono::system_clock;

// 1 March 2025, 21:30:00 UTC: 23:30 on a clock two hours ahead.
system_clock::time_point marchEvening() {
  return std::chrono::sys_days{std::chrono::year(2025) / 3 / 1} + std::chrono::hours(21) + std::chrono::minutes(30);
}

void writeText(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

std::vector<std::string> namesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

RecordingLauncherSnapshot oneTargetSnapshot() {
  RecordingLauncherSetup setup;
  setup.selectedSourceID = "display:1";
  return RecordingLauncherSnapshot::make(
      {}, {{"display:1", "Display 1", "1512x982", RecordingLauncherCaptureMode::source, "display:1", std::nullopt,
            marchEvening()}},
      setup);
}

// A store in a fresh support folder whose clock the test sets.
struct StoreFixture {
  zividadaz::testing::TemporaryFolder temporary;
  fs::path support = temporary / "config" / "Zividadaz";
  fs::path document = support / "recording-launcher.json";
  system_clock::time_point now = marchEvening();
  FileRecordingLauncherStore store{document, [this] { return now; }};
};

TEST(FileRecordingLauncherStoreTest, DefaultPathIsInTheSupportFolder) {
  const AppFolders folders([](std::string_view name) -> std::optional<std::string> {
    if (name == "XDG_CONFIG_HOME") return "/tmp/xdg-config";
    if (name == "HOME") return "/home/someone";
    return std::nullopt;
  });
  EXPECT_EQ(FileRecordingLauncherStore::defaultFilePath(folders),
            fs::path("/tmp/xdg-config/Zividadaz/recording-launcher.json"));
}

TEST(FileRecordingLauncherStoreTest, MissingDocumentLoadsEmptyAndTheFirstSaveCreatesIt) {
  StoreFixture fixture;
  EXPECT_EQ(fixture.store.load(), RecordingLauncherSnapshot::empty());
  EXPECT_FALSE(fs::exists(fixture.support));

  fixture.store.save(oneTargetSnapshot());
  EXPECT_EQ(namesIn(fixture.support), std::vector<std::string>{"recording-launcher.json"});
  EXPECT_EQ(fixture.store.load(), oneTargetSnapshot());
}

TEST(FileRecordingLauncherStoreTest, UnreadableDocumentIsMovedAsideUnderTheUtcStampAndLoadsEmpty) {
  // Two hours ahead of UTC: the local clock reads 23:30, the archive name keeps 21:30.
  zividadaz::testing::ScopedTimeZone zone("UTC-2");
  const struct {
    const char* name;
    std::string text;
  } cases[] = {
      {"empty", ""},
      {"array", "[]"},
      {"no recentTargets", R"({"presets": []})"},
      {"mode window",
       R"({"presets": [], "recentTargets": [], "lastUsedSetup": {"captureMode": "window",
          "excludedApplicationBundleIDs": [], "includeCamera": false, "includeMicrophone": false,
          "includeSystemAudio": false, "showsTeleprompter": false, "speakerNotes": ""}})"},
  };
  for (const auto& testCase : cases) {
    SCOPED_TRACE(testCase.name);
    StoreFixture fixture;
    writeText(fixture.document, testCase.text);

    EXPECT_EQ(fixture.store.load(), RecordingLauncherSnapshot::empty());
    EXPECT_EQ(namesIn(fixture.support), std::vector<std::string>{"launcher-state.corrupt-20250301-213000.json"});
    EXPECT_EQ(readFile(fixture.support / "launcher-state.corrupt-20250301-213000.json"), testCase.text);
  }
}

TEST(FileRecordingLauncherStoreTest, FolderAtTheDocumentPathIsMovedAsideToo) {
  StoreFixture fixture;
  fs::create_directories(fixture.document);
  EXPECT_EQ(fixture.store.load(), RecordingLauncherSnapshot::empty());
  EXPECT_TRUE(fs::is_directory(fixture.support / "launcher-state.corrupt-20250301-213000.json"));
  EXPECT_FALSE(fs::exists(fixture.document));
}

TEST(FileRecordingLauncherStoreTest, SecondUnreadableDocumentInOneSecondStaysUntilASaveCanMoveIt) {
  StoreFixture fixture;
  const fs::path archive = fixture.support / "launcher-state.corrupt-20250301-213000.json";
  writeText(fixture.document, "first");
  fixture.store.load();
  writeText(fixture.document, "second");

  EXPECT_EQ(fixture.store.load(), RecordingLauncherSnapshot::empty());
  EXPECT_EQ(readFile(fixture.document), "second");
  EXPECT_EQ(readFile(archive), "first");

  // Still the same second: the move fails again, so the save refuses to overwrite the only copy.
  EXPECT_THROW(fixture.store.save(oneTargetSnapshot()), FileError);
  EXPECT_EQ(readFile(fixture.document), "second");

  fixture.now += std::chrono::seconds(1);
  fixture.store.save(oneTargetSnapshot());
  EXPECT_EQ(readFile(fixture.support / "launcher-state.corrupt-20250301-213001.json"), "second");
  EXPECT_EQ(readFile(archive), "first");
  EXPECT_EQ(fixture.store.load(), oneTargetSnapshot());
}

TEST(FileRecordingLauncherStoreTest, FailedSaveLeavesThePreviousDocument) {
  StoreFixture fixture;
  fixture.store.save(oneTargetSnapshot());
  const std::string before = readFile(fixture.document);

  RecordingLauncherSnapshot unwritable = oneTargetSnapshot();
  unwritable.recentTargets[0].areaSelection = RecordingLauncherAreaSelection{"D", "", {0, 0, 1.0 / 0.0, 10}};
  EXPECT_THROW(fixture.store.save(unwritable), JsonEncodeError);
  EXPECT_EQ(readFile(fixture.document), before);
}

TEST(FileRecordingLauncherStoreTest, SaveFailsWhenTheFolderCannotBeMade) {
  zividadaz::testing::TemporaryFolder temporary;
  writeText(temporary / "config", "a plain file where the folder must be");
  FileRecordingLauncherStore store(temporary / "config" / "Zividadaz" / "recording-launcher.json");
  EXPECT_EQ(store.load(), RecordingLauncherSnapshot::empty());
  EXPECT_THROW(store.save(oneTargetSnapshot()), FileError);
}

}  // namespace file_recording_launcher_store_test
