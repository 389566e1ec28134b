#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <map>
#include <string>

#include "engine/project/ProjectPackage.h"
#include "engine/support/storage/Files.h"
#include "tests/support/ProjectFixtures.h"
#include "tests/support/TemporaryFolder.h"

namespace zividadaz {
namespace project_package_migration_test {

namespace fs = std::filesystem;

using testing::failureOf;
using testing::folderSnapshot;
using testing::packageManifestText;
using testing::TemporaryFolder;
using testing::writePackage;
using testing::writeText;

const char* const kMediaNames[] = {"screen.mov", "mic_audio.m4a", "system_audio.m4a",
                                   "camera.mov", "events.json",   "edits.json"};

// 1 March 2026, 10:15:30 on the machine's local clock.
std::chrono::system_clock::time_point localMarchFirst(int second = 30) {
  std::tm local{};
  local.tm_year = 2026 - 1900;
  local.tm_mon = 2;
  local.tm_mday = 1;
  local.tm_hour = 10;
  local.tm_min = 15;
  local.tm_sec = second;
  local.tm_isdst = -1;
  return std::chrono::system_clock::from_time_t(std::mktime(&local));
}

ProjectPackage::MigrationEnvironment clockAt(std::chrono::system_clock::time_point now) {
  ProjectPackage::MigrationEnvironment environment = ProjectPackage::MigrationEnvironment::system();
  environment.now = [now] { return now; };
  return environment;
}

ino_t inodeOf(const fs::path& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
  return info.st_ino;
}

TEST(ProjectPackageMigrationTest, LeavesACurrentPackageAlone) {
  TemporaryFolder folder;
  writePackage(folder.path(), 2);
  const auto before = folderSnapshot(folder.path());
  std::map<std::string, fs::file_time_type> times;
  for (const char* name : kMediaNames) times[name] = fs::last_write_time(folder / name);

  EXPECT_EQ(ProjectPackage::migrateIfNeeded(folder.path()), (ProjectPackageMigrationResult{false, {}, 2, {}}));
  EXPECT_EQ(folderSnapshot(folder.path()), before);
  for (const char* name : kMediaNames) EXPECT_EQ(fs::last_write_time(folder / name), times[name]) << name;
}

TEST(ProjectPackageMigrationTest, UpgradesASchemaOnePackageAfterLinkingItsFilesIntoABackup) {
  TemporaryFolder folder;
  writePackage(folder.path(), 1);
  const auto old = folderSnapshot(folder.path());
  std::map<std::string, ino_t> inodes;
  for (const char* name : kMediaNames) inodes[name] = inodeOf(folder / name);

  const auto result = ProjectPackage::migrateIfNeeded(folder.path(), clockAt(localMarchFirst()));
  const fs::path backup = folder / ".migration-backups/v1-20260301-101530";
  EXPECT_EQ(result, (ProjectPackageMigrationResult{true, 1, 2, backup}));

  // The backup holds the old manifest bytes and the very files the old manifest named.
  EXPECT_EQ(testing::folderSnapshot(backup).size(), 7u);
  EXPECT_EQ(folderSnapshot(backup).at("manifest.json"), old.at("manifest.json"));
  for (const char* name : kMediaNames) {
    SCOPED_TRACE(name);
    EXPECT_EQ(folderSnapshot(backup).at(name), old.at(name));
    EXPECT_EQ(inodeOf(backup / name), inodes[name]);
  }

  // The documents are rewritten in the current form (the events cleaned and sorted), the
  // manifest at schema 2 with all eight keys; the media stay.
  const auto now = folderSnapshot(folder.path());
  ProjectManifest manifest = ProjectPackage::decodeManifest(old.at("manifest.json"));
  manifest.schemaVersion = 2;
  EXPECT_EQ(now.at("manifest.json"), ProjectPackage::encodeDocument(manifest));
  EXPECT_EQ(Json::parse(now.at("manifest.json")).size(), 8u);
  const EventTimeline events = ProjectPackage::decodeEvents(old.at("events.json"));
  EXPECT_EQ(events.mouseEvents.front().timestamp, 1);
  EXPECT_EQ(now.at("events.json"), ProjectPackage::encodeDocument(events));
  EXPECT_EQ(now.at("edits.json"), ProjectPackage::encodeDocument(ProjectPackage::decodeEdits(old.at("edits.json"))));
  EXPECT_EQ(now.at("screen.mov"), old.at("screen.mov"));
  EXPECT_EQ(inodeOf(folder / "screen.mov"), inodes["screen.mov"]);

  const ProjectPackage package = ProjectPackage::load(folder.path());
  EXPECT_EQ(package.manifest(), manifest);
  EXPECT_EQ(ProjectPackage::migrateIfNeeded(folder.path()), (ProjectPackageMigrationResult{false, {}, 2, {}}));
}

TEST(ProjectPackageMigrationTest, CopiesWhereTheFileSystemCannotLink) {
  TemporaryFolder folder;
  writePackage(folder.path(), 1);
  const auto old = folderSnapshot(folder.path());
  auto environment = clockAt(localMarchFirst());
  environment.createHardLink = [](const fs::path& target, const fs::path& link) {
    throw fs::filesystem_error("link", target, link, std::make_error_code(std::errc::cross_device_link));
  };
  const fs::path backup = *ProjectPackage::migrateIfNeeded(folder.path(), environment).backupURL;
  for (const char* name : kMediaNames) {
    SCOPED_TRACE(name);
    EXPECT_EQ(folderSnapshot(backup).at(name), old.at(name));
    EXPECT_NE(inodeOf(backup / name), inodeOf(folder / name));
  }
}

TEST(ProjectPackageMigrationTest, ASecondUpgradeWithinTheSameSecondFailsAndChangesNothing) {
  TemporaryFolder folder;
  writePackage(folder.path(), 1);
  const std::string legacyManifest = packageManifestText(1);
  ProjectPackage::migrateIfNeeded(folder.path(), clockAt(localMarchFirst()));

  writeText(folder / "manifest.json", legacyManifest);
  const auto before = folderSnapshot(folder.path());
  EXPECT_EQ(failureOf([&] { ProjectPackage::migrateIfNeeded(folder.path(), clockAt(localMarchFirst())); }),
            "file error");
  EXPECT_EQ(folderSnapshot(folder.path()), before);

  const auto later = ProjectPackage::migrateIfNeeded(folder.path(), clockAt(localMarchFirst(31)));
  EXPECT_EQ(later.backupURL, folder / ".migration-backups/v1-20260301-101531");
}

TEST(ProjectPackageMigrationTest, RefusesBeforeChangingAnything) {
  const auto replaceManifest = [](const std::string& from, const std::string& to) {
    std::string text = packageManifestText(1);
    text.replace(text.find(from), from.size(), to);
    return text;
  };
  struct Row {
    const char* name;
    std::string manifest;
    const char* eventsText;  // nullptr: the fixture's
    const char* expected;
  };
  const Row rows[] = {
      {"schema as a string", R"({"schemaVersion": "1"})", nullptr, "decode error typeMismatch at schemaVersion"},
      {"no schema", R"({"screenFileName": "screen.mov"})", nullptr,
       "Project manifest is invalid: Missing schemaVersion field."},
      {"schema 3", packageManifestText(3), nullptr, "Unsupported project schema version 3. Expected 2."},
      {"fractional schema", R"({"schemaVersion": 1.5})", nullptr,
       "Project manifest is invalid: schemaVersion must be an integer."},
      {"two microphones", replaceManifest("\"system\"", "\"microphone\""), nullptr,
       "Duplicate audio track kind found in manifest: microphone"},
      {"name leaving the folder", replaceManifest("\"camera.mov\"", "\"../camera.mov\""), nullptr,
       "Invalid camera file name: ../camera.mov"},
      {"events not JSON", packageManifestText(1), "{\"mouseEvents\": [", "decode error dataCorrupted at "},
      {"events of the wrong shape", packageManifestText(1), "{\"keyEvents\": {}}",
       "decode error typeMismatch at keyEvents"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TemporaryFolder folder;
    writePackage(folder.path(), 1);
    writeText(folder / "manifest.json", row.manifest);
    if (row.eventsText != nullptr) writeText(folder / "events.json", row.eventsText);
    const auto before = folderSnapshot(folder.path());
    EXPECT_EQ(failureOf([&] { ProjectPackage::migrateIfNeeded(folder.path()); }), row.expected);
    EXPECT_EQ(folderSnapshot(folder.path()), before);
  }
}

TEST(ProjectPackageMigrationTest, RefusesFilesLinkedFromOutsideThePackage) {
  for (const char* name : {"camera.mov", "edits.json", "manifest.json"}) {
    SCOPED_TRACE(name);
    TemporaryFolder folder;
    const fs::path root = folder / "demo";
    writePackage(root, 1);
    fs::rename(root / name, folder / name);
    fs::create_symlink(fs::path("..") / name, root / name);
    const auto before = folderSnapshot(folder.path());
    EXPECT_EQ(failureOf([&] { ProjectPackage::migrateIfNeeded(root); }),
              std::string("Project path is not a regular file: ") + name);
    EXPECT_EQ(folderSnapshot(folder.path()), before);
  }
}

TEST(ProjectPackageMigrationTest, RefusesABackupFolderLinkedFromOutsideThePackage) {
  TemporaryFolder outside;
  for (const fs::path& target : {fs::path("../elsewhere"), outside.path()}) {
    SCOPED_TRACE(target);
    TemporaryFolder folder;
    const fs::path root = folder / "demo";
    writePackage(root, 1);
    fs::create_directory(folder / "elsewhere");
    fs::create_directory_symlink(target, root / ".migration-backups");
    const auto before = folderSnapshot(folder.path());
    EXPECT_EQ(failureOf([&] { ProjectPackage::migrateIfNeeded(root, clockAt(localMarchFirst())); }),
              "Project path is not a regular file: .migration-backups");
    EXPECT_EQ(folderSnapshot(folder.path()), before);
    EXPECT_TRUE(fs::is_empty(outside.path()));
  }
  // A link that stays inside the package is followed, as for every other entry.
  TemporaryFolder folder;
  writePackage(folder.path(), 1);
  fs::create_directory(folder / "kept");
  fs::create_directory_symlink("kept", folder / ".migration-backups");
  ProjectPackage::migrateIfNeeded(folder.path(), clockAt(localMarchFirst()));
  EXPECT_TRUE(fs::is_directory(folder / "kept/v1-20260301-101530"));
}

TEST(ProjectPackageMigrationTest, RefusesDocumentsThatAreNoFilesWithoutReadingThem) {
  const std::pair<const char*, const char*> rows[] = {
      // A read of a pipe would wait for a writer forever.
      {"manifest.json", "Project path is not a regular file: manifest.json"},
      {"events.json", "Project path is not a regular file: events.json"},
      {"edits.json", "Project path is not a regular file: edits.json"},
  };
  for (const auto& [name, expected] : rows) {
    SCOPED_TRACE(name);
    TemporaryFolder folder;
    writePackage(folder.path(), 1);
    fs::remove(folder / name);
    ASSERT_EQ(::mkfifo((folder / name).c_str(), 0644), 0);
    const auto before = folderSnapshot(folder.path());
    EXPECT_EQ(failureOf([&] { ProjectPackage::migrateIfNeeded(folder.path()); }), expected);
    EXPECT_EQ(folderSnapshot(folder.path()), before);
  }
  TemporaryFolder folder;
  writePackage(folder.path(), 1);
  fs::remove(folder / "edits.json");
  fs::create_directory(folder / "edits.json");
  EXPECT_EQ(failureOf([&] { ProjectPackage::migrateIfNeeded(folder.path()); }), "file error");
}

TEST(ProjectPackageMigrationTest, BacksUpTheTargetOfALinkInsideThePackage) {
  TemporaryFolder folder;
  writePackage(folder.path(), 1);
  fs::create_directory(folder / "media");
  fs::rename(folder / "screen.mov", folder / "media/screen.mov");
  fs::create_symlink("media/screen.mov", folder / "screen.mov");
  const fs::path backup = *ProjectPackage::migrateIfNeeded(folder.path(), clockAt(localMarchFirst())).backupURL;
  EXPECT_FALSE(fs::is_symlink(backup / "screen.mov"));
  EXPECT_EQ(inodeOf(backup / "screen.mov"), inodeOf(folder / "media/screen.mov"));
  EXPECT_NO_THROW(ProjectPackage::load(folder.path()));
}

TEST(ProjectPackageMigrationTest, MissingFilesAreLeftOutAndANameIsBackedUpOnce) {
  TemporaryFolder folder;
  writePackage(folder.path(), 1);
  fs::remove(folder / "events.json");
  // The camera movie shares the microphone's name (allowed across the two lists).
  writeText(folder / "manifest.json", R"({"schemaVersion": 1,
      "audioTracks": [{"kind": "microphone", "fileName": "shared.mov"}],
      "cameraTracks": [{"fileName": "shared.mov", "timebaseOffsetSeconds": 0, "driftMillisecondsPerHour": 0}]})");
  writeText(folder / "shared.mov", "both");

  const fs::path backup = *ProjectPackage::migrateIfNeeded(folder.path(), clockAt(localMarchFirst())).backupURL;
  const auto saved = folderSnapshot(backup);
  EXPECT_EQ(saved.size(), 4u);  // manifest.json, screen.mov, edits.json, shared.mov
  EXPECT_EQ(saved.count("events.json"), 0u);
  EXPECT_EQ(saved.at("shared.mov"), "both");
  EXPECT_FALSE(fs::exists(folder / "events.json"));
  EXPECT_EQ(failureOf([&] { ProjectPackage::load(folder.path()); }), "Required project file is missing: events.json");
}

}  // namespace project_package_migration_test
}  // namespace zividadaz
