#include "engine/services/BrandKitStore.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <limits>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "engine/support/storage/Files.h"
#include "engine/support/text/TextFormat.h"
#include "engine/timeline/model/PremiumDefaults.h"
#include "tests/support/ScopedLocale.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/TextLines.h"
#include "tests/support/TestUuids.h"

namespace zividadaz {
namespace brand_kit_store_test {

namespace fs = std::filesystem;
using std::chrono::milliseconds;
using std::chrono::seconds;
using testing::uuidNumbered;
using Time = BrandKitPreset::Time;

const Time kNow = *parseIso8601("2026-03-01T09:30:00Z");
// The system clock as the store sees it: it names corrupt copies.
const Time kClock = *parseIso8601("2026-05-06T07:08:09Z");

// A stored kit with read-default styles; the fields as given.
BrandKitPreset kit(Uuid id, std::string name, Time updatedAt = kNow, std::string author = "local") {
  return {.id = id,
          .name = std::move(name),
          .cursorStyle = CursorStyle{},
          .typingStyle = TypingStyle{},
          .framingStyle = FramingStyle{},
          .watermarkStyle = WatermarkStyle{},
          .createdAt = kNow - seconds(3600),
          .updatedAt = updatedAt,
          .author = std::move(author)};
}

std::vector<Uuid> ids(const std::vector<BrandKitPreset>& presets) {
  std::vector<Uuid> result;
  for (const auto& preset : presets) result.push_back(preset.id);
  return result;
}

std::string documentText(std::int64_t schemaVersion, const std::vector<BrandKitPreset>& presets) {
  return writeJsonText(Json{{"schemaVersion", schemaVersion}, {"presets", presets}});
}

class BrandKitStoreTest : public ::testing::Test {
 protected:
  fs::path supportFolder() const { return folder_ / "support"; }
  fs::path storePath() const { return supportFolder() / "brand-kits.json"; }
  fs::path corruptCopyPath() const {
    return supportFolder() / ("brand-kits.corrupt-" + formatFileTimestamp(kClock) + ".json");
  }
  BrandKitStore store() {
    return BrandKitStore(
        storePath(),
        [this] {
          ++dateCalls_;
          return now_;
        },
        [] { return kClock; });
  }
  void writeStore(std::string_view text) const { writeFileAtomically(storePath(), text); }
  std::string storedText() const { return readFile(storePath()); }
  Json storedJson() const { return parseJsonText(storedText()); }
  std::vector<BrandKitPreset> storedPresets() const {
    return JsonNode(storedJson()).required<std::vector<BrandKitPreset>>("presets");
  }
  std::vector<fs::path> filesInSupportFolder() const {
    std::vector<fs::path> names;
    for (const auto& entry : fs::directory_iterator(supportFolder())) names.push_back(entry.path().filename());
    return names;
  }
  // The stored library is the single "Default" kit, written as version 1.
  void expectDefaultLibrary(const std::vector<BrandKitPreset>& loaded) const {
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0].name, "Default");
    EXPECT_EQ(loaded[0].author, "system");
    EXPECT_EQ(loaded[0].createdAt, now_);
    EXPECT_EQ(loaded[0].updatedAt, now_);
    EXPECT_EQ(storedJson()["schemaVersion"], 1);
    EXPECT_EQ(storedPresets(), loaded);
  }

  testing::TemporaryFolder folder_;
  Time now_ = kNow;
  int dateCalls_ = 0;
};

TEST_F(BrandKitStoreTest, DefaultPathIsInTheSupportFolder) {
  const AppFolders folders([](std::string_view name) -> std::optional<std::string> {
    if (name == "XDG_CONFIG_HOME") return "/cfg";
    return std::nullopt;
  });
  EXPECT_EQ(BrandKitStore::defaultStorePath(folders), "/cfg/Zividadaz/brand-kits.json");
}

TEST_F(BrandKitStoreTest, ErrorMessagesAndEquality) {
  EXPECT_STREQ(BrandKitStoreError(BrandKitStoreErrorCase::presetNotFound).what(), "Brand kit preset was not found.");
  EXPECT_STREQ(BrandKitStoreError(BrandKitStoreErrorCase::invalidPresetName).what(),
               "Brand kit preset name is required.");
  const BrandKitStoreError notFound(BrandKitStoreErrorCase::presetNotFound);
  EXPECT_EQ(notFound, BrandKitStoreError(BrandKitStoreErrorCase::presetNotFound));
  EXPECT_NE(notFound, BrandKitStoreError(BrandKitStoreErrorCase::invalidPresetName));
  EXPECT_EQ(std::hash<BrandKitStoreError>{}(notFound),
            std::hash<BrandKitStoreError>{}(BrandKitStoreError(BrandKitStoreErrorCase::presetNotFound)));
}

TEST_F(BrandKitStoreTest, MissingFileGetsTheDefaultLibraryOnce) {
  BrandKitStore kits = store();
  EXPECT_FALSE(fs::exists(supportFolder()));
  const auto loaded = kits.loadPresets();
  expectDefaultLibrary(loaded);
  EXPECT_EQ(dateCalls_, 1);

  // A library that is not empty is not written again: a one-line file stays as it is.
  const std::string compact = writeJsonLine(storedJson());
  writeStore(compact);
  EXPECT_EQ(ids(kits.loadPresets()), ids(loaded));
  EXPECT_EQ(storedText(), compact);
  EXPECT_EQ(dateCalls_, 1);
}

TEST_F(BrandKitStoreTest, EmptyLibrariesAreGivenTheDefaults) {
  for (const char* text : {"", "[]", "{}", R"({"schemaVersion": 7})", R"({"schemaVersion": null, "presets": null})",
                           R"({"presets": [], "other": {"x": 1}})"}) {
    SCOPED_TRACE(text);
    writeStore(text);
    BrandKitStore kits = store();
    ::testing::internal::CaptureStderr();
    expectDefaultLibrary(kits.loadPresets());
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(filesInSupportFolder(), std::vector<fs::path>{"brand-kits.json"});
  }
}

TEST_F(BrandKitStoreTest, ChangesKeepTheVersionReadAndResetWritesVersionOne) {
  writeStore(documentText(7, {kit(uuidNumbered(1), "One"), kit(uuidNumbered(2), "Two")}));
  BrandKitStore kits = store();
  kits.savePresetFromTimeline("Three", PremiumDefaults::timelineModel(), "me");
  EXPECT_EQ(storedJson()["schemaVersion"], 7);
  EXPECT_EQ(storedPresets().size(), 3u);
  kits.renamePreset(uuidNumbered(1), "Uno");
  kits.duplicatePreset(uuidNumbered(2));
  kits.deletePreset(uuidNumbered(9));
  EXPECT_EQ(storedJson()["schemaVersion"], 7);
  EXPECT_EQ(storedPresets().size(), 4u);

  kits.resetToDefaults();
  expectDefaultLibrary(storedPresets());
}

TEST_F(BrandKitStoreTest, OlderBareArrayIsReadAndReplacedByTheNextWrite) {
  const std::string older = writeJsonText(Json{kit(uuidNumbered(1), "Zed"), kit(uuidNumbered(2), "Alpha")});
  writeStore(older);
  BrandKitStore kits = store();
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(ids(kits.loadPresets()), (std::vector{uuidNumbered(2), uuidNumbered(1)}));
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(storedText(), older);

  kits.deletePreset(uuidNumbered(9));
  EXPECT_EQ(storedJson()["schemaVersion"], 1);
  EXPECT_EQ(ids(storedPresets()), (std::vector{uuidNumbered(2), uuidNumbered(1)}));
}

TEST_F(BrandKitStoreTest, UnreadableFileIsCopiedAsideAndTheDefaultsAreUsed) {
  Json fraction = kit(uuidNumbered(1), "A");
  fraction["updatedAt"] = "2026-03-01T09:30:00.5Z";
  Json missingAuthor = kit(uuidNumbered(2), "B");
  missingAuthor.erase("author");
  const std::string texts[] = {
      "not json {",
      "null",
      R"({"presets": {}})",
      R"({"schemaVersion": "1"})",
      writeJsonText(Json{{"presets", Json{kit(uuidNumbered(3), "Fine"), fraction}}}),
      writeJsonText(Json{missingAuthor}),
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    writeStore(text);
    BrandKitStore kits = store();

    // A read that writes nothing leaves the unreadable file where it is.
    ::testing::internal::CaptureStderr();
    EXPECT_THROW(kits.renamePreset(uuidNumbered(3), "X"), BrandKitStoreError);
    const auto logged = testing::terminatedLines(::testing::internal::GetCapturedStderr());
    ASSERT_EQ(logged.size(), 2u);
    const std::string storePathText = storePath().string();
    EXPECT_TRUE(logged[0].starts_with("[ZividadazKit.BrandKitStore] readDocument.decodeCurrentSchema byteCount=" +
                                      std::to_string(text.size()) + " error="))
        << logged[0];
    EXPECT_TRUE(logged[0].ends_with(" storePath=" + storePathText)) << logged[0];
    EXPECT_TRUE(logged[1].starts_with("[ZividadazKit.BrandKitStore] readDocument.decodeLegacySchema error="))
        << logged[1];
    EXPECT_TRUE(logged[1].ends_with(" storePath=" + storePathText)) << logged[1];
    EXPECT_EQ(readFile(corruptCopyPath()), text);
    EXPECT_TRUE(std::regex_match(corruptCopyPath().filename().string(),
                                 std::regex(R"(brand-kits\.corrupt-\d{8}-\d{6}\.json)")));
    EXPECT_EQ(storedText(), text);

    ::testing::internal::CaptureStderr();
    expectDefaultLibrary(kits.loadPresets());
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(readFile(corruptCopyPath()), text);
    fs::remove(corruptCopyPath());
  }
}

TEST_F(BrandKitStoreTest, UnreadableFileThatCannotBeCopiedAsideIsNeverReplaced) {
  const std::string text = R"({"presets": [{"name": "My only kit", )";
  writeStore(text);
  fs::create_directories(corruptCopyPath());  // no file can be written where a folder stands
  BrandKitStore kits = store();

  ::testing::internal::CaptureStderr();
  EXPECT_THROW(kits.loadPresets(), FileError);
  const auto logged = testing::terminatedLines(::testing::internal::GetCapturedStderr());
  ASSERT_EQ(logged.size(), 3u);
  EXPECT_TRUE(logged[2].starts_with("[ZividadazKit.BrandKitStore] quarantineCorruptStore destinationPath=" +
                                    corruptCopyPath().string() + " error="))
      << logged[2];

  ::testing::internal::CaptureStderr();
  try {
    kits.savePresetFromTimeline("Launch", PremiumDefaults::timelineModel(), "");
    ADD_FAILURE() << "saved over the unreadable file";
  } catch (const FileError& error) {
    EXPECT_TRUE(std::string(error.what()).starts_with("Unable to replace unreadable " + storePath().string() +
                                                      ", as no copy of it could be kept: "))
        << error.what();
  }
  EXPECT_THROW(kits.deletePreset(uuidNumbered(1)), FileError);
  EXPECT_THROW(kits.preset(uuidNumbered(1)), FileError);
  ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(storedText(), text);

  // Once the copy can be made, the save goes through.
  fs::remove(corruptCopyPath());
  ::testing::internal::CaptureStderr();
  const BrandKitPreset saved = kits.savePresetFromTimeline("Launch", PremiumDefaults::timelineModel(), "");
  ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(readFile(corruptCopyPath()), text);
  EXPECT_EQ(ids(storedPresets()), std::vector{saved.id});

  // Resetting discards the library on purpose, readable or not.
  writeStore(text);
  fs::remove(corruptCopyPath());
  fs::create_directories(corruptCopyPath());
  kits.resetToDefaults();
  expectDefaultLibrary(storedPresets());
}

TEST_F(BrandKitStoreTest, FileFailuresAreThrown) {
  // A folder where the library file should be: unreadable, and nothing is set aside or written.
  fs::create_directories(storePath());
  BrandKitStore unreadable = store();
  EXPECT_THROW(unreadable.loadPresets(), FileError);
  EXPECT_THROW(unreadable.resetToDefaults(), FileError);
  EXPECT_TRUE(fs::is_directory(storePath()));
  EXPECT_EQ(filesInSupportFolder(), std::vector<fs::path>{"brand-kits.json"});

  // A plain file where the library's folder should be: empty, and unwritable.
  writeFileAtomically(folder_ / "file", "x");
  BrandKitStore unwritable(folder_ / "file" / "brand-kits.json", [] { return kNow; });
  EXPECT_THROW(unwritable.loadPresets(), FileError);
  EXPECT_THROW(unwritable.savePresetFromTimeline("A", TimelineModel{}, ""), FileError);

  // A style that cannot be written leaves the library as it was.
  fs::remove(storePath());
  BrandKitStore kits = store();
  kits.loadPresets();
  const std::string before = storedText();
  TimelineModel broken;
  broken.cursorTrack.style.sizeMultiplier = std::numeric_limits<double>::quiet_NaN();
  EXPECT_THROW(kits.savePresetFromTimeline("Broken", broken, ""), JsonEncodeError);
  EXPECT_EQ(storedText(), before);
}

TEST_F(BrandKitStoreTest, LibraryOrder) {
  struct Case {
    const char* name;
    std::vector<BrandKitPreset> stored;
    std::vector<Uuid> listed;
  };
  const Case cases[] = {
      {"newest first",
       {kit(uuidNumbered(1), "a", kNow - seconds(1)), kit(uuidNumbered(2), "b", kNow + seconds(1)),
        kit(uuidNumbered(3), "c", kNow)},
       {uuidNumbered(2), uuidNumbered(3), uuidNumbered(1)}},
      {"ties by name, ignoring case",
       {kit(uuidNumbered(1), "Beta"), kit(uuidNumbered(2), "alpha")},
       {uuidNumbered(2), uuidNumbered(1)}},
      {"names equal but for case keep their order",
       {kit(uuidNumbered(1), "alpha"), kit(uuidNumbered(2), "Alpha")},
       {uuidNumbered(1), uuidNumbered(2)}},
      {"names equal but for case keep their order, reversed",
       {kit(uuidNumbered(2), "Alpha"), kit(uuidNumbered(1), "alpha")},
       {uuidNumbered(2), uuidNumbered(1)}},
      {"equal names by id text",
       {kit(uuidNumbered(0xb), "Same"), kit(uuidNumbered(0xa), "Same"), kit(uuidNumbered(1), "Other")},
       {uuidNumbered(1), uuidNumbered(0xa), uuidNumbered(0xb)}},
  };
  for (const char* locale : {"en_US_POSIX", "en_US", "de_DE"}) {
    const testing::ScopedIcuLocale scoped(locale);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(locale) + ": " + c.name);
      const std::string text = documentText(1, c.stored);
      writeStore(text);
      BrandKitStore kits = store();
      EXPECT_EQ(ids(kits.loadPresets()), c.listed);
      EXPECT_EQ(storedText(), text);  // listing does not rewrite the order
      // Every write stores the library in the same order.
      kits.deletePreset(uuidNumbered(0xff));
      EXPECT_EQ(ids(storedPresets()), c.listed);
    }
  }
}

TEST_F(BrandKitStoreTest, KitsSavedWithinOneSecondAreOrderedByNameOnceRead) {
  BrandKitStore kits = store();
  now_ = kNow + milliseconds(100);
  const BrandKitPreset alpha = kits.savePresetFromTimeline("Alpha", TimelineModel{}, "");
  now_ = kNow + milliseconds(900);
  const BrandKitPreset zed = kits.savePresetFromTimeline("Zed", TimelineModel{}, "");
  EXPECT_GT(zed.updatedAt, alpha.updatedAt);

  const auto loaded = kits.loadPresets();
  EXPECT_EQ(ids(loaded), (std::vector{alpha.id, zed.id}));
  EXPECT_EQ(loaded[0].updatedAt, kNow);
  EXPECT_EQ(loaded[1].updatedAt, kNow);
}

TEST_F(BrandKitStoreTest, SaveFromTimeline) {
  TimelineModel timeline = PremiumDefaults::timelineModel();
  timeline.cursorTrack.style.sizeMultiplier = 2.0;
  timeline.watermarkTrack.style.text = "ACME";
  BrandKitStore kits = store();
  const BrandKitPreset saved = kits.savePresetFromTimeline("  ", timeline, " ");
  EXPECT_EQ(saved.name, "Untitled Brand Kit");
  EXPECT_EQ(saved.author, "local");
  EXPECT_EQ(saved.createdAt, kNow);
  EXPECT_EQ(saved.updatedAt, kNow);
  EXPECT_EQ(saved.cursorStyle, timeline.cursorTrack.style);
  EXPECT_EQ(saved.typingStyle, timeline.typingTrack.style);
  EXPECT_EQ(saved.framingStyle, timeline.framingTrack.style);
  EXPECT_EQ(saved.watermarkStyle, timeline.watermarkTrack.style);
  // On an empty library no "Default" joins it.
  EXPECT_EQ(storedPresets(), std::vector{saved});
  EXPECT_EQ(storedJson()["schemaVersion"], 1);

  // Names need not be unique.
  now_ += seconds(1);
  const BrandKitPreset again = kits.savePresetFromTimeline("Untitled Brand Kit", timeline, "Ann");
  EXPECT_EQ(again.author, "Ann");
  EXPECT_EQ(ids(kits.loadPresets()), (std::vector{again.id, saved.id}));
}

TEST_F(BrandKitStoreTest, Rename) {
  writeStore(documentText(1, {kit(uuidNumbered(1), "Launch", kNow, "Ann"), kit(uuidNumbered(2), "Other")}));
  BrandKitStore kits = store();
  const BrandKitPreset original = kits.preset(uuidNumbered(1));

  // The provider's time is stored even when it is before the kit was made.
  now_ = original.createdAt - seconds(60);
  const BrandKitPreset renamed = kits.renamePreset(uuidNumbered(1), "  Spring  Launch ");
  BrandKitPreset expected = original;
  expected.name = "Spring  Launch";
  expected.updatedAt = now_;
  EXPECT_EQ(renamed, expected);
  EXPECT_EQ(kits.preset(uuidNumbered(1)), expected);
  EXPECT_EQ(kits.renamePreset(uuidNumbered(1), "\t").name, "Untitled Brand Kit");

  const std::string before = storedText();
  try {
    kits.renamePreset(uuidNumbered(9), "X");
    ADD_FAILURE() << "renamed an unknown kit";
  } catch (const BrandKitStoreError& error) {
    EXPECT_EQ(error.errorCase(), BrandKitStoreErrorCase::presetNotFound);
  }
  EXPECT_EQ(storedText(), before);
}

TEST_F(BrandKitStoreTest, Duplicate) {
  BrandKitPreset launch = BrandKitPreset::defaultKit(kNow - seconds(3600));
  launch.id = uuidNumbered(1);
  launch.name = "Launch";
  launch.author = "Ann";
  BrandKitPreset blankAuthor = kit(uuidNumbered(2), "Plain", kNow, "");
  writeStore(documentText(1, {launch, blankAuthor}));
  BrandKitStore kits = store();
  now_ = kNow + seconds(5);

  const BrandKitPreset copy = kits.duplicatePreset(uuidNumbered(1));
  EXPECT_EQ(copy.name, "Launch Copy");
  EXPECT_NE(copy.id, launch.id);
  EXPECT_EQ(copy.author, "Ann");
  EXPECT_EQ(copy.createdAt, now_);
  EXPECT_EQ(copy.updatedAt, now_);
  EXPECT_EQ(copy.cursorStyle, launch.cursorStyle);
  EXPECT_EQ(copy.typingStyle, launch.typingStyle);
  EXPECT_EQ(copy.framingStyle, launch.framingStyle);
  EXPECT_EQ(copy.watermarkStyle, launch.watermarkStyle);
  EXPECT_EQ(kits.preset(copy.id), copy);

  EXPECT_EQ(kits.duplicatePreset(uuidNumbered(1), " Promo ").name, "Promo");
  EXPECT_EQ(kits.duplicatePreset(uuidNumbered(1), "").name, "Untitled Brand Kit");
  EXPECT_EQ(kits.duplicatePreset(uuidNumbered(2)).author, "local");
  EXPECT_EQ(storedPresets().size(), 6u);

  const std::string before = storedText();
  EXPECT_THROW(kits.duplicatePreset(uuidNumbered(9)), BrandKitStoreError);
  EXPECT_EQ(storedText(), before);
}

TEST_F(BrandKitStoreTest, Delete) {
  writeStore(documentText(1, {kit(uuidNumbered(1), "A"), kit(uuidNumbered(2), "B"), kit(uuidNumbered(1), "C")}));
  BrandKitStore kits = store();
  kits.deletePreset(uuidNumbered(1));
  EXPECT_EQ(ids(storedPresets()), std::vector{uuidNumbered(2)});

  // Deleting the last kit brings back a fresh "Default".
  kits.deletePreset(uuidNumbered(2));
  expectDefaultLibrary(storedPresets());
  const Uuid firstDefault = storedPresets()[0].id;
  kits.deletePreset(firstDefault);
  expectDefaultLibrary(storedPresets());
  EXPECT_NE(storedPresets()[0].id, firstDefault);
}

TEST_F(BrandKitStoreTest, FetchAndApply) {
  BrandKitPreset look = BrandKitPreset::defaultKit(kNow);
  look.id = uuidNumbered(1);
  look.cursorStyle.sizeMultiplier = 2.2;
  look.watermarkStyle.enabled = true;
  writeStore(documentText(1, {look}));
  BrandKitStore kits = store();
  EXPECT_EQ(kits.preset(uuidNumbered(1)), look);

  TimelineModel timeline = PremiumDefaults::timelineModel();
  timeline.trimRange = ClipTimeRange::make({.startTime = 1, .endTime = 2});
  TimelineModel expected = timeline;
  look.applying(expected);
  EXPECT_EQ(kits.applyPreset(uuidNumbered(1), timeline), expected);
  EXPECT_THROW(kits.applyPreset(uuidNumbered(2), timeline), BrandKitStoreError);

  // Fetching from an empty library creates the default library first.
  fs::remove(storePath());
  EXPECT_THROW(kits.preset(uuidNumbered(1)), BrandKitStoreError);
  expectDefaultLibrary(storedPresets());
}

TEST_F(BrandKitStoreTest, ConcurrentSavesAreAllKept) {
  BrandKitStore kits = store();
  auto saveSome = [&kits] {
    for (int i = 0; i < 10; ++i) kits.savePresetFromTimeline("Kit", TimelineModel{}, "");
  };
  {
    std::jthread first(saveSome);
    std::jthread second(saveSome);
  }
  EXPECT_EQ(storedPresets().size(), 20u);
}

}  // namespace brand_kit_store_test
}  // namespace zividadaz
