#include "engine/project/ProjectPackage.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <string>

#include "engine/support/storage/Files.h"
#include "tests/support/EventFixtures.h"
#include "tests/support/ProjectFixtures.h"
#include "tests/support/TemporaryFolder.h"

namespace zividadaz {
namespace project_package_test {

namespace fs = std::filesystem;

using Case = ProjectPackageValidationErrorCase;
using testing::failureOf;
using testing::folderSnapshot;
using testing::TemporaryFolder;
using testing::writePackage;
using testing::writeText;

// The validation error `run` throws; records a test failure and gives nullopt when it throws none.
template <class Run>
std::optional<ProjectPackageValidationError> validationFailure(Run&& run) {
  try {
    run();
  } catch (const ProjectPackageValidationError& error) {
    return error;
  }
  ADD_FAILURE() << "no validation error";
  return std::nullopt;
}

ProjectManifest currentManifest() {
  ProjectManifest manifest;
  manifest.schemaVersion = 2;
  return manifest;
}

TEST(ProjectPackageTest, LocationsAreTheManifestNamesInsideTheRoot) {
  ProjectManifest manifest = currentManifest();
  manifest.screenFileName = "take.mov";
  ProjectPackage package("/p/demo", manifest);
  package.setAudioTracks({{AudioTrackDescriptor::Kind::microphone, "mic_audio.m4a"}});
  package.setCameraTracks({{"camera.mov", 0, 0}});
  EXPECT_EQ(package.manifestURL(), fs::path("/p/demo/manifest.json"));
  EXPECT_EQ(package.screenURL(), fs::path("/p/demo/take.mov"));
  EXPECT_EQ(package.eventsURL(), fs::path("/p/demo/events.json"));
  EXPECT_EQ(package.editsURL(), fs::path("/p/demo/edits.json"));
  EXPECT_EQ(package.audioURL(package.manifest().audioTracks.at(0)), fs::path("/p/demo/mic_audio.m4a"));
  EXPECT_EQ(package.cameraURL(package.manifest().cameraTracks.at(0)), fs::path("/p/demo/camera.mov"));
}

TEST(ProjectPackageTest, FileNamesMustBeOnePlainEntryOfTheFolder) {
  using namespace std::string_literals;
  const std::string accepted[] = {"screen.mov", "  screen.mov  ", ".hidden.mov",
                                  "a.b.mov",    "écran 1.mov",    "emoji-🎬.mov"};
  for (const std::string& name : accepted) {
    SCOPED_TRACE(name);
    EXPECT_NO_THROW(ProjectPackage::validateFileName(name, "screen"));
  }
  const std::string refused[] = {"",
                                 "   ",
                                 "\u00A0\u3000",
                                 "..",
                                 "../screen.mov",
                                 "a..b.mov",
                                 "clips/screen.mov",
                                 "/etc/passwd",
                                 "clips\\screen.mov",
                                 "screen\0.mov"s,
                                 "screen.mov\n",
                                 "scr\teen.mov",
                                 "screen\x7F.mov",
                                 "screen\u0085.mov",
                                 "\x1B[2Jscreen.mov"};
  for (const std::string& name : refused) {
    SCOPED_TRACE(::testing::PrintToString(name));
    const auto error = validationFailure([&] { ProjectPackage::validateFileName(name, "screen"); });
    if (!error) continue;
    EXPECT_EQ(error->errorCase(), Case::invalidFileName);
    EXPECT_EQ(error->field(), "screen");
    EXPECT_EQ(error->detail(), name);  // untrimmed
  }
}

TEST(ProjectPackageTest, ManifestValidationNamesTheFailingField) {
  struct Row {
    const char* name;
    void (*change)(ProjectManifest&);
    const char* message;
  };
  using Kind = AudioTrackDescriptor::Kind;
  const Row rows[] = {
      {"schema", [](ProjectManifest& m) { m.schemaVersion = 5; }, "Unsupported project schema version 5. Expected 2."},
      {"screen", [](ProjectManifest& m) { m.screenFileName = "a/b.mov"; }, "Invalid screen file name: a/b.mov"},
      {"events", [](ProjectManifest& m) { m.eventsFileName = "../e.json"; }, "Invalid events file name: ../e.json"},
      {"edits", [](ProjectManifest& m) { m.editsFileName = " "; }, "Invalid edits file name:  "},
      {"microphone name",
       [](ProjectManifest& m) {
         m.audioTracks = {{Kind::microphone, "x\\mic.m4a"}};
       },
       "Invalid microphone audio file name: x\\mic.m4a"},
      {"system name",
       [](ProjectManifest& m) {
         m.audioTracks = {{Kind::system, ""}};
       },
       "Invalid system audio file name: "},
      {"kind twice",
       [](ProjectManifest& m) {
         m.audioTracks = {{Kind::microphone, "a.m4a"}, {Kind::microphone, "b.m4a"}};
       },
       "Duplicate audio track kind found in manifest: microphone"},
      {"audio name twice",
       [](ProjectManifest& m) {
         m.audioTracks = {{Kind::microphone, "a.m4a"}, {Kind::system, "a.m4a"}};
       },
       "Duplicate audio track file name found in manifest: a.m4a"},
      {"camera name",
       [](ProjectManifest& m) {
         m.cameraTracks = {{"..", 0, 0}};
       },
       "Invalid camera file name: .."},
      {"camera name twice",
       [](ProjectManifest& m) {
         m.cameraTracks = {{"camera.mov", 0, 0}, {"camera.mov", 1, 0}};
       },
       "Duplicate camera track file name found in manifest: camera.mov"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ProjectManifest manifest = currentManifest();
    row.change(manifest);
    const auto error = validationFailure([&] { ProjectPackage::validateManifest(manifest, {2}); });
    if (error) {
      EXPECT_STREQ(error->what(), row.message);
    }
  }

  ProjectManifest shared = currentManifest();
  shared.audioTracks = {{Kind::microphone, "take.mov"}};
  shared.cameraTracks = {{"take.mov", 0, 0}};
  shared.screenFileName = "take.mov";
  EXPECT_NO_THROW(ProjectPackage::validateManifest(shared, {2}));
  shared.schemaVersion = 1;
  EXPECT_NO_THROW(ProjectPackage::validateManifest(shared, {1}));
  EXPECT_THROW(ProjectPackage::validateManifest(shared, {2}), ProjectPackageValidationError);
}

TEST(ProjectPackageTest, DocumentsHaveNamesOfTheirOwn) {
  // A document that shares its name with another file of the package would be written over it.
  struct Row {
    void (*change)(ProjectManifest&);
    const char* message;
  };
  using Kind = AudioTrackDescriptor::Kind;
  const Row rows[] = {
      {[](ProjectManifest& m) { m.eventsFileName = "screen.mov"; },
       "Duplicate events and screen file name found in manifest: screen.mov"},
      {[](ProjectManifest& m) { m.editsFileName = "screen.mov"; },
       "Duplicate edits and screen file name found in manifest: screen.mov"},
      {[](ProjectManifest& m) { m.editsFileName = m.eventsFileName; },
       "Duplicate edits and events file name found in manifest: events.json"},
      {[](ProjectManifest& m) { m.eventsFileName = "manifest.json"; },
       "Duplicate events and manifest file name found in manifest: manifest.json"},
      {[](ProjectManifest& m) { m.editsFileName = "manifest.json"; },
       "Duplicate edits and manifest file name found in manifest: manifest.json"},
      {[](ProjectManifest& m) {
         m.audioTracks = {{Kind::system, "system.m4a"}, {Kind::microphone, "edits.json"}};
       },
       "Duplicate edits and microphone audio file name found in manifest: edits.json"},
      {[](ProjectManifest& m) {
         m.cameraTracks = {{"camera.mov", 0, 0}, {"events.json", 0, 0}};
       },
       "Duplicate events and camera file name found in manifest: events.json"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.message);
    ProjectManifest manifest = currentManifest();
    row.change(manifest);
    const auto error = validationFailure([&] { ProjectPackage::validateManifest(manifest, {1, 2}); });
    if (error) {
      EXPECT_STREQ(error->what(), row.message);
      EXPECT_EQ(error->appErrorCode(), AppErrorCode::editorProjectInvalid);
    }
  }

  // Refused on load before anything else, so the edits are never saved over the movie.
  TemporaryFolder folder;
  writePackage(folder.path(), 2);
  std::string manifest = testing::packageManifestText(2);
  manifest.replace(manifest.find("\"edits.json\""), 12, "\"screen.mov\"");
  writeText(folder / "manifest.json", manifest);
  const auto before = folderSnapshot(folder.path());
  EXPECT_EQ(failureOf([&] { ProjectPackage::load(folder.path()); }),
            "Duplicate edits and screen file name found in manifest: screen.mov");
  EXPECT_EQ(folderSnapshot(folder.path()), before);
}

TEST(ProjectPackageTest, ReadsTheSchemaVersionFromRawBytes) {
  const std::pair<const char*, std::int64_t> versions[] = {
      {R"({"schemaVersion": 2})", 2},
      {R"({"schemaVersion": 2.0})", 2},
      {R"({"schemaVersion": "2"})", 2},
      {R"({"schemaVersion": "+2"})", 2},
      {R"({"schemaVersion": "-7"})", -7},
      {R"({"schemaVersion": "0003"})", 3},
      {R"({"schemaVersion": 9223372036854775807})", std::numeric_limits<std::int64_t>::max()},
      {R"({"schemaVersion": "-9223372036854775808"})", std::numeric_limits<std::int64_t>::min()},
  };
  for (const auto& [text, version] : versions) {
    SCOPED_TRACE(text);
    EXPECT_EQ(ProjectPackage::schemaVersion(text), version);
  }

  const std::pair<const char*, const char*> refused[] = {
      {R"({"schemaVersion": 2.5})", "schemaVersion must be an integer."},
      {R"({"schemaVersion": " 2"})", "schemaVersion must be an integer."},
      {R"({"schemaVersion": "2 "})", "schemaVersion must be an integer."},
      {R"({"schemaVersion": ""})", "schemaVersion must be an integer."},
      {R"({"schemaVersion": "+"})", "schemaVersion must be an integer."},
      {R"({"schemaVersion": "+-2"})", "schemaVersion must be an integer."},
      {R"({"schemaVersion": "٢"})", "schemaVersion must be an integer."},
      {R"({"schemaVersion": null})", "schemaVersion must be an integer."},
      {R"({"schemaVersion": true})", "schemaVersion must be an integer."},
      {R"({"schemaVersion": [2]})", "schemaVersion must be an integer."},
      {R"({"schemaVersion": 1e300})", "schemaVersion must be an integer."},
      {R"({"schemaVersion": 9223372036854775808})", "schemaVersion must be an integer."},
      {R"({"schemaVersion": "9223372036854775808"})", "schemaVersion must be an integer."},
      {R"({"schemaVersion": "-9223372036854775809"})", "schemaVersion must be an integer."},
      {R"({})", "Missing schemaVersion field."},
      {R"({"SchemaVersion": 2})", "Missing schemaVersion field."},
      {R"([{"schemaVersion": 2}])", "Missing schemaVersion field."},
      {R"("2")", "Missing schemaVersion field."},
  };
  for (const auto& [text, reason] : refused) {
    SCOPED_TRACE(text);
    const auto error = validationFailure([&] { ProjectPackage::schemaVersion(text); });
    if (!error) continue;
    EXPECT_EQ(error->errorCase(), Case::invalidManifest);
    EXPECT_EQ(error->detail(), reason);
  }
  EXPECT_THROW(ProjectPackage::schemaVersion("{\"schemaVersion\": 2"), JsonDecodeError);
}

TEST(ProjectPackageTest, IntegrityReportsTheFirstFileThatFails) {
  struct Row {
    const char* name;
    void (*prepare)(const fs::path& root);
    ProjectPackageValidationError expected;
  };
  const Row rows[] = {
      {"screen and events missing",
       [](const fs::path& root) { fs::remove(root / "screen.mov"), fs::remove(root / "events.json"); },
       ProjectPackageValidationError::requiredFileMissing("screen.mov")},
      {"empty edits", [](const fs::path& root) { writeText(root / "edits.json", ""); },
       ProjectPackageValidationError::emptyFile("edits.json")},
      {"edits is a folder",
       [](const fs::path& root) { fs::remove(root / "edits.json"), fs::create_directory(root / "edits.json"); },
       ProjectPackageValidationError::expectedRegularFile("edits.json")},
      {"camera missing", [](const fs::path& root) { fs::remove(root / "camera.mov"); },
       ProjectPackageValidationError::requiredFileMissing("camera.mov")},
      {"microphone is a dangling link",
       [](const fs::path& root) {
         fs::remove(root / "mic_audio.m4a"), fs::create_symlink("gone.m4a", root / "mic_audio.m4a");
       },
       ProjectPackageValidationError::requiredFileMissing("mic_audio.m4a")},
      {"screen links outside the package",
       [](const fs::path& root) {
         writeText(root.parent_path() / "outside.mov", "secret");
         fs::remove(root / "screen.mov"), fs::create_symlink("../outside.mov", root / "screen.mov");
       },
       ProjectPackageValidationError::expectedRegularFile("screen.mov")},
      {"system audio links to an absolute path outside",
       [](const fs::path& root) {
         fs::remove(root / "system_audio.m4a"), fs::create_symlink("/etc/hostname", root / "system_audio.m4a");
       },
       ProjectPackageValidationError::expectedRegularFile("system_audio.m4a")},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TemporaryFolder folder;
    const fs::path root = folder / "demo";
    writePackage(root, 2);
    row.prepare(root);
    const ProjectPackage package(root, ProjectPackage::decodeManifest(testing::packageManifestText(2)));
    const auto error = validationFailure([&] { package.validateIntegrity(); });
    if (error) {
      EXPECT_EQ(*error, row.expected) << error->what();
    }
  }
}

TEST(ProjectPackageTest, IntegrityAcceptsLinksThatStayInsideThePackage) {
  TemporaryFolder folder;
  writePackage(folder.path(), 2);
  writeText(folder / "media/screen-take-2.mov", "take two");
  fs::remove(folder / "screen.mov");
  fs::create_symlink("media/screen-take-2.mov", folder / "screen.mov");
  // The root itself may be reached through a link.
  fs::create_directory_symlink(folder.path(), folder / "alias");
  EXPECT_NO_THROW(ProjectPackage::load(folder / "alias"));
}

TEST(ProjectPackageTest, IntegrityChecksTheManifestFirst) {
  TemporaryFolder folder;
  ProjectManifest manifest;
  manifest.schemaVersion = 1;
  EXPECT_EQ(failureOf([&] { ProjectPackage(folder.path(), manifest).validateIntegrity(); }),
            "Unsupported project schema version 1. Expected 2.");
}

TEST(ProjectPackageTest, LoadsACompleteCurrentPackageWithoutReadingItsDocuments) {
  TemporaryFolder folder;
  writePackage(folder.path(), 2);
  writeText(folder / "edits.json", "not read by load");
  const ProjectPackage package = ProjectPackage::load(folder.path());
  EXPECT_EQ(package.rootURL(), folder.path());
  EXPECT_EQ(package.manifest(), ProjectPackage::decodeManifest(testing::packageManifestText(2)));
  EXPECT_EQ(package.manifest().cameraTracks.at(0).timebaseOffsetSeconds, 0.25);
  EXPECT_FALSE(fs::exists(folder / ".migration-backups"));
}

TEST(ProjectPackageTest, LoadRefusesWhatIsNotACompleteCurrentPackage) {
  const std::pair<const char*, const char*> rows[] = {
      // nullptr: no "manifest.json" at all.
      {nullptr, "file error"},
      {"{\"schemaVersion\": 2,", "decode error dataCorrupted at "},
      {R"({"schemaVersion": "2"})", "decode error typeMismatch at schemaVersion"},
      {R"({"schemaVersion": 3})", "Unsupported project schema version 3. Expected 2."},
      {R"({"schemaVersion": 2, "createdAt": "yesterday"})", "decode error dataCorrupted at createdAt"},
      // Dates the clock cannot hold (it overflowed once).
      {R"({"schemaVersion": 2, "createdAt": "1013-03-01T10:15:30Z"})", "decode error dataCorrupted at createdAt"},
      {R"({"schemaVersion": 2, "createdAt": "9999-12-31T23:59:59Z"})", "decode error dataCorrupted at createdAt"},
      {R"({"schemaVersion": 2, "screenFileName": "../../etc/passwd"})", "Invalid screen file name: ../../etc/passwd"},
      // The message holds the NUL too; read through what(), it ends there.
      {"{\"schemaVersion\": 2, \"editsFileName\": \"edits.json\\u0000.mov\"}", "Invalid edits file name: edits.json"},
      {R"({"schemaVersion": 2, "audioTracks": [{"kind": "camera", "fileName": "c.m4a"}]})",
       "decode error dataCorrupted at audioTracks[0].kind"},
  };
  for (const auto& [manifest, expected] : rows) {
    SCOPED_TRACE(manifest == nullptr ? "no manifest" : manifest);
    TemporaryFolder folder;
    writePackage(folder.path(), 2);
    fs::remove(folder / "manifest.json");
    if (manifest != nullptr) writeText(folder / "manifest.json", manifest);
    const auto before = folderSnapshot(folder.path());
    EXPECT_EQ(failureOf([&] { ProjectPackage::load(folder.path()); }), std::string_view(expected));
    EXPECT_EQ(folderSnapshot(folder.path()), before);
  }
}

TEST(ProjectPackageTest, LoadTakesTheDefaultNameOfAMissingEditsName) {
  TemporaryFolder folder;
  writePackage(folder.path(), 2);
  writeText(folder / "manifest.json", R"({"schemaVersion": 2, "cameraTracks": null})");
  EXPECT_EQ(ProjectPackage::load(folder.path()).manifest().editsFileName, "edits.json");
  fs::remove(folder / "edits.json");
  EXPECT_THROW(ProjectPackage::load(folder.path()), ProjectPackageValidationError);
}

TEST(ProjectPackageTest, LoadRefusesAManifestLinkedFromOutside) {
  TemporaryFolder folder;
  writePackage(folder / "demo", 2);
  fs::rename(folder / "demo/manifest.json", folder / "manifest.json");
  fs::create_symlink("../manifest.json", folder / "demo/manifest.json");
  EXPECT_EQ(failureOf([&] { ProjectPackage::load(folder / "demo"); }),
            "Project path is not a regular file: manifest.json");
}

TEST(ProjectPackageTest, SavedDocumentsLoadBack) {
  TemporaryFolder folder;
  const fs::path root = folder / "new/demo";
  ProjectPackage package(root, ProjectPackage::decodeManifest(testing::packageManifestText(2)));
  package.createDirectoriesIfNeeded();
  for (const char* name : {"screen.mov", "mic_audio.m4a", "system_audio.m4a", "camera.mov"}) {
    writeText(root / name, "media");
  }
  EditsDocument edits;
  edits.exportSettings.selectedAspect = ExportAspectPreset::horizontal4x3;
  package.saveManifest();
  package.saveEvents(testing::sampleTimeline());
  package.saveEdits(edits);

  const ProjectPackage loaded = ProjectPackage::load(root);
  EXPECT_EQ(loaded.manifest(), package.manifest());
  EXPECT_EQ(loaded.loadEvents(), testing::sampleTimeline());
  EXPECT_EQ(loaded.loadEdits(), edits);
  EXPECT_EQ(testing::folderSnapshot(root).at("manifest.json"), ProjectPackage::encodeDocument(package.manifest()));
}

TEST(ProjectPackageTest, FailedSavesLeaveThePreviousFiles) {
  TemporaryFolder folder;
  writePackage(folder.path(), 2);
  ProjectManifest legacy = ProjectPackage::decodeManifest(testing::packageManifestText(1));
  const auto before = folderSnapshot(folder.path());

  EXPECT_EQ(failureOf([&] { ProjectPackage(folder.path(), legacy).saveManifest(); }),
            "Unsupported project schema version 1. Expected 2.");
  legacy.schemaVersion = 2;
  legacy.editsFileName = "";
  EXPECT_THROW(ProjectPackage(folder.path(), legacy).saveManifest(), ProjectPackageValidationError);

  const ProjectPackage package = ProjectPackage::load(folder.path());
  EditsDocument broken;
  broken.timeline.trimRange = ClipTimeRange{0, std::numeric_limits<double>::quiet_NaN()};
  EXPECT_THROW(package.saveEdits(broken), JsonEncodeError);
  EXPECT_EQ(folderSnapshot(folder.path()), before);

  // A plain file where the package folder should be.
  writeText(folder / "plain", "x");
  EXPECT_THROW(ProjectPackage(folder / "plain", package.manifest()).saveEdits({}), FileError);
}

TEST(ProjectPackageTest, DocumentLoadsReportReadDecodeAndSchemaFailures) {
  TemporaryFolder folder;
  writePackage(folder.path(), 2);
  ProjectManifest manifest = ProjectPackage::decodeManifest(testing::packageManifestText(2));
  EXPECT_EQ(ProjectPackage(folder.path(), manifest).loadEdits().audioRouting,
            (AudioRoutingMetadata{{AudioTrackRole::system}, true}));
  EXPECT_EQ(ProjectPackage(folder.path(), manifest).loadEvents().mouseEvents.front().timestamp, 1);

  writeText(folder / "edits.json", "{\"timeline\": ");
  writeText(folder / "events.json", "{\"mouseEvents\": [1]}");
  EXPECT_THROW(ProjectPackage(folder.path(), manifest).loadEdits(), JsonDecodeError);
  EXPECT_THROW(ProjectPackage(folder.path(), manifest).loadEvents(), JsonDecodeError);

  manifest.schemaVersion = 7;
  EXPECT_EQ(failureOf([&] { ProjectPackage(folder.path(), manifest).loadEdits(); }),
            "Unsupported project schema version 7. Expected 2.");
  manifest.eventsFileName = "absent.json";
  EXPECT_THROW(ProjectPackage(folder.path(), manifest).loadEvents(), FileError);  // read before the schema test
}

// The user reads which file of the project is at fault, in the error's own words.
TEST(ProjectPackageTest, ADocumentThatDoesNotDecodeIsNamed) {
  const auto messageOf = [](const std::function<void()>& run) -> std::string {
    try {
      run();
    } catch (const JsonDecodeError& error) {
      return error.what();
    }
    return "no decode error";
  };
  TemporaryFolder folder;
  writePackage(folder.path(), 2);
  const ProjectManifest manifest = ProjectPackage::decodeManifest(testing::packageManifestText(2));
  writeText(folder / "edits.json", "{\"timeline\": ");
  writeText(folder / "events.json", "{\"mouseEvents\": [1]}");
  EXPECT_EQ(messageOf([&] { ProjectPackage(folder.path(), manifest).loadEdits(); }),
            "edits.json: The given data was not valid JSON.");
  EXPECT_EQ(messageOf([&] { ProjectPackage(folder.path(), manifest).loadEvents(); }).rfind("events.json: ", 0), 0u);

  writeText(folder / "manifest.json", "not JSON at all");
  EXPECT_EQ(messageOf([&] { ProjectPackage::load(folder.path()); }),
            "manifest.json: The given data was not valid JSON.");
  writeText(folder / "manifest.json", R"({"schemaVersion": 2, "createdAt": "yesterday"})");
  EXPECT_EQ(messageOf([&] { ProjectPackage::load(folder.path()); }).rfind("manifest.json: ", 0), 0u);
}

constexpr off_t kMiB = off_t{1} << 20;

// Makes `path` a file of `size` zero bytes that takes no room on the disk.
void makeSparseFile(const fs::path& path, off_t size) {
  fs::remove(path);
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
  ASSERT_GE(fd, 0);
  EXPECT_EQ(::ftruncate(fd, size), 0);
  ::close(fd);
}

// The peak memory of this process so far, in bytes.
long long peakMemoryBytes() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return static_cast<long long>(usage.ru_maxrss) * 1024;
}

// What `run` throws as a file error, or "none".
template <class Run>
std::string fileErrorOf(Run&& run) {
  try {
    run();
  } catch (const FileError& error) {
    return error.what();
  } catch (const std::exception& error) {
    return std::string("other: ") + error.what();
  }
  return "none";
}

TEST(ProjectPackageTest, OversizedManifestsAndEditsAreRefusedBeforeTheyAreRead) {
  TemporaryFolder folder;
  writePackage(folder.path(), 2);
  const ProjectPackage package = ProjectPackage::load(folder.path());

  makeSparseFile(folder / "manifest.json", 64 * kMiB + 1);
  const std::string manifestError = fileErrorOf([&] { ProjectPackage::load(folder.path()); });
  EXPECT_NE(manifestError.find((folder / "manifest.json").string()), std::string::npos) << manifestError;
  EXPECT_NE(manifestError.find("File too large"), std::string::npos) << manifestError;

  makeSparseFile(folder / "edits.json", 64 * kMiB + 1);
  const std::string editsError = fileErrorOf([&] { package.loadEdits(); });
  EXPECT_NE(editsError.find((folder / "edits.json").string()), std::string::npos) << editsError;
  EXPECT_NE(editsError.find("File too large"), std::string::npos) << editsError;

  // The upgrade reads the edits the same way, before it changes anything.
  TemporaryFolder legacy;
  writePackage(legacy.path(), 1);
  makeSparseFile(legacy / "edits.json", 64 * kMiB + 1);
  EXPECT_EQ(failureOf([&] { ProjectPackage::migrateIfNeeded(legacy.path()); }), "file error");
  EXPECT_FALSE(fs::exists(legacy / ".migration-backups"));
  EXPECT_EQ(readFile(legacy / "manifest.json"), testing::packageManifestText(1));
}

TEST(ProjectPackageTest, LargeEventsAreReadWithoutAWholeCopyInMemory) {
  TemporaryFolder folder;
  writePackage(folder.path(), 2);
  const ProjectPackage package = ProjectPackage::load(folder.path());
  makeSparseFile(folder / "events.json", 2048 * kMiB);
  const long long peakBefore = peakMemoryBytes();
  EXPECT_EQ(failureOf([&] { package.loadEvents(); }), "decode error dataCorrupted at ");
  EXPECT_LT(peakMemoryBytes() - peakBefore, 256 * kMiB);

  // The upgrade reads them the same way, and refuses them before it changes anything.
  TemporaryFolder legacy;
  writePackage(legacy.path(), 1);
  makeSparseFile(legacy / "events.json", 2048 * kMiB);
  EXPECT_EQ(failureOf([&] { ProjectPackage::migrateIfNeeded(legacy.path()); }), "decode error dataCorrupted at ");
  EXPECT_LT(peakMemoryBytes() - peakBefore, 256 * kMiB);
  EXPECT_FALSE(fs::exists(legacy / ".migration-backups"));
  EXPECT_EQ(readFile(legacy / "manifest.json"), testing::packageManifestText(1));
}

TEST(ProjectPackageTest, CreatesTheFolderOnlyWhenNothingIsThere) {
  TemporaryFolder folder;
  const ProjectManifest manifest = currentManifest();
  ProjectPackage(folder / "a/b/c", manifest).createDirectoriesIfNeeded();
  EXPECT_TRUE(fs::is_directory(folder / "a/b/c"));
  EXPECT_NO_THROW(ProjectPackage(folder / "a/b/c", manifest).createDirectoriesIfNeeded());
  writeText(folder / "file", "x");
  EXPECT_NO_THROW(ProjectPackage(folder / "file", manifest).createDirectoriesIfNeeded());
  EXPECT_TRUE(fs::is_regular_file(folder / "file"));
}

}  // namespace project_package_test
}  // namespace zividadaz
