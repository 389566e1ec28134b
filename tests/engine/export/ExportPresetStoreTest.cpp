#include "engine/export/ExportPresetStore.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <limits>
#include <regex>
#include <string>
#include <vector>

#include "engine/support/storage/Files.h"
#include "engine/support/text/TextFormat.h"
#include "tests/support/ScopedLocale.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/TextLines.h"

namespace zividadaz {
namespace export_preset_store_test {

namespace fs = std::filesystem;
using std::chrono::system_clock;

const system_clock::time_point kNow = system_clock::from_time_t(1'800'000'000);

ExportPreset custom(std::string name, std::string id) {
  ExportPreset preset = ExportPreset::required1080p(ExportAspectPreset::square1x1, ExportSpeedQualityMode::fastPreview);
  preset.name = std::move(name);
  preset.id = std::move(id);
  preset.category = ExportPresetCategory::custom;
  return preset;
}

std::vector<std::string> ids(const std::vector<ExportPreset>& presets) {
  std::vector<std::string> result;
  for (const auto& preset : presets) result.push_back(preset.id);
  return result;
}

class ExportPresetStoreTest : public ::testing::Test {
 protected:
  fs::path storePath() const { return folder_ / "support" / "export-presets.json"; }
  fs::path corruptCopyPath() const {
    return folder_ / "support" / ("export-presets.corrupt-" + formatFileTimestamp(kNow) + ".json");
  }
  ExportPresetStore store() const {
    return ExportPresetStore(storePath(), [] { return kNow; });
  }
  void writeStore(std::string_view text) const { writeFileAtomically(storePath(), text); }
  Json storedJson() const { return parseJsonText(readFile(storePath())); }

  testing::TemporaryFolder folder_;
};

TEST_F(ExportPresetStoreTest, DefaultPathIsInTheSupportFolder) {
  const AppFolders folders([](std::string_view name) -> std::optional<std::string> {
    if (name == "XDG_CONFIG_HOME") return "/cfg";
    return std::nullopt;
  });
  EXPECT_EQ(ExportPresetStore::defaultStorePath(folders), "/cfg/Zividadaz/export-presets.json");
}

TEST_F(ExportPresetStoreTest, BuiltInPresetsAreTheHighQuality1080pOfEveryAspect) {
  for (const bool supports4K : {false, true}) {
    const auto presets = ExportPresetStore::builtInPresets({supports4K});
    ASSERT_EQ(presets.size(), allCases<ExportAspectPreset>().size());
    for (std::size_t i = 0; i < presets.size(); ++i) {
      EXPECT_EQ(presets[i],
                ExportPreset::required1080p(allCases<ExportAspectPreset>()[i], ExportSpeedQualityMode::highQuality));
    }
  }
}

TEST_F(ExportPresetStoreTest, MissingFileIsAnEmptyStoreUntilTheFirstChange) {
  const ExportPresetStore presets = store();
  EXPECT_TRUE(presets.customPresets().empty());
  EXPECT_FALSE(fs::exists(storePath().parent_path()));
}

TEST_F(ExportPresetStoreTest, UpsertStoresACustomPresetAndReplacesInPlace) {
  ExportPresetStore presets = store();
  const ExportPreset builtIn =
      ExportPreset::optional4K(ExportAspectPreset::horizontal16x9, ExportSpeedQualityMode::highQuality);
  const ExportPreset stored = presets.upsertCustomPreset(builtIn);
  EXPECT_EQ(stored.category, ExportPresetCategory::custom);
  EXPECT_FALSE(stored.isOptional);
  EXPECT_EQ(stored.id, builtIn.id);

  presets.upsertCustomPreset(custom("Zed", "z"));
  ExportPreset renamed = builtIn;
  renamed.name = "Renamed";
  presets.upsertCustomPreset(renamed);

  const Json json = storedJson();
  EXPECT_EQ(json["schemaVersion"], 2);
  ASSERT_EQ(json["customPresets"].size(), 2u);
  EXPECT_EQ(json["customPresets"][0]["name"], "Renamed");  // in place, not appended
  EXPECT_EQ(json["customPresets"][0]["category"], "custom");
  EXPECT_EQ(json["customPresets"][1]["id"], "z");
  EXPECT_EQ(presets.customPresets().front(), (JsonNode(json["customPresets"][0]).read<ExportPreset>()));
}

TEST_F(ExportPresetStoreTest, DeleteRemovesEveryMatchAndAlwaysRewrites) {
  writeStore(R"({"customPresets": [{"id": "a", "name": "A"}, {"id": "b", "name": "B"}, {"id": "a", "name": "C"}]})");
  ExportPresetStore presets = store();
  presets.deleteCustomPreset("a");
  EXPECT_EQ(ids(presets.customPresets()), std::vector<std::string>{"b"});

  // An unknown id still rewrites the file; here it turns an older bare array into a document.
  writeStore(R"([{"id": "x", "name": "X"}])");
  presets.deleteCustomPreset("unknown");
  const Json json = storedJson();
  EXPECT_EQ(json["schemaVersion"], 2);
  ASSERT_EQ(json["customPresets"].size(), 1u);
  EXPECT_EQ(json["customPresets"][0]["id"], "x");
}

TEST_F(ExportPresetStoreTest, ReadableForms) {
  struct Case {
    const char* text;
    std::vector<std::string> ids;
    std::int64_t schemaVersion;  // kept by the next change
  };
  const Case cases[] = {
      {"", {}, 2},
      {"{}", {}, 2},
      {"[]", {}, 2},
      {R"([{"id": "old", "name": "Old"}])", {"old"}, 2},
      {R"({"customPresets": [{"id": "p", "name": "P"}]})", {"p"}, 2},
      {R"({"schemaVersion": 1, "customPresets": [{"id": "p", "name": "P"}]})", {"p"}, 1},
      {R"({"schemaVersion": 7})", {}, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    writeStore(c.text);
    ExportPresetStore presets = store();
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(ids(presets.customPresets()), c.ids);
    presets.upsertCustomPreset(custom("New", "new"));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(storedJson()["schemaVersion"], c.schemaVersion);
    presets.deleteCustomPreset("new");
    EXPECT_EQ(storedJson()["schemaVersion"], c.schemaVersion);
    EXPECT_FALSE(fs::exists(corruptCopyPath()));
  }
}

TEST_F(ExportPresetStoreTest, UnreadableFileIsCopiedAsideAndReadAsEmpty) {
  for (const char* text : {"not json {", R"({"customPresets": [{"id": "ok"}, {"codec": "av1"}]})", R"("text")"}) {
    SCOPED_TRACE(text);
    writeStore(text);
    ExportPresetStore presets = store();
    ::testing::internal::CaptureStderr();
    EXPECT_TRUE(presets.customPresets().empty());
    const auto logged = testing::terminatedLines(::testing::internal::GetCapturedStderr());
    ASSERT_EQ(logged.size(), 2u);
    const std::string storePathText = storePath().string();
    EXPECT_TRUE(logged[0].starts_with("[ZividadazKit.ExportPresetStore] readDocument.decodeCurrentSchema byteCount=" +
                                      std::to_string(std::string_view(text).size()) + " error="))
        << logged[0];
    EXPECT_NE(logged[0].find(" storePath=" + storePathText), std::string::npos);
    EXPECT_TRUE(logged[1].starts_with("[ZividadazKit.ExportPresetStore] readDocument.decodeLegacySchema error="))
        << logged[1];
    EXPECT_NE(logged[1].find(" storePath=" + storePathText), std::string::npos);

    EXPECT_EQ(readFile(corruptCopyPath()), text);
    EXPECT_TRUE(std::regex_match(corruptCopyPath().filename().string(),
                                 std::regex(R"(export-presets\.corrupt-\d{8}-\d{6}\.json)")));
    EXPECT_EQ(readFile(storePath()), text);  // left alone until the next change

    presets.upsertCustomPreset(custom("Fresh", "fresh"));
    EXPECT_EQ(ids(presets.customPresets()), std::vector<std::string>{"fresh"});
    fs::remove(corruptCopyPath());
  }
}

TEST_F(ExportPresetStoreTest, UnreadableFileThatCannotBeCopiedAsideIsNeverReplaced) {
  const std::string text = "{ half written";
  writeStore(text);
  fs::create_directories(corruptCopyPath());  // the copy cannot be written where a folder stands
  ExportPresetStore presets = store();

  ::testing::internal::CaptureStderr();
  EXPECT_TRUE(presets.customPresets().empty());
  const auto logged = testing::terminatedLines(::testing::internal::GetCapturedStderr());
  ASSERT_EQ(logged.size(), 3u);
  EXPECT_TRUE(logged[2].starts_with("[ZividadazKit.ExportPresetStore] quarantineCorruptStore destinationPath=" +
                                    corruptCopyPath().string() + " error="))
      << logged[2];

  ::testing::internal::CaptureStderr();
  EXPECT_THROW(presets.upsertCustomPreset(custom("New", "new")), FileError);
  EXPECT_THROW(presets.deleteCustomPreset("any"), FileError);
  ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(readFile(storePath()), text);

  // Once the copy can be made, the next change goes through.
  fs::remove(corruptCopyPath());
  ::testing::internal::CaptureStderr();
  presets.upsertCustomPreset(custom("New", "new"));
  ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(readFile(corruptCopyPath()), text);
  EXPECT_EQ(ids(presets.customPresets()), std::vector<std::string>{"new"});
}

TEST_F(ExportPresetStoreTest, FileFailuresAreThrown) {
  // A folder where the store file should be: unreadable as a file.
  fs::create_directories(storePath());
  ExportPresetStore unreadable = store();
  EXPECT_THROW(unreadable.customPresets(), FileError);
  EXPECT_THROW(unreadable.upsertCustomPreset(custom("A", "a")), FileError);

  // A plain file where the store's folder should be.
  const fs::path blocked = folder_ / "file" / "export-presets.json";
  writeFileAtomically(folder_ / "file", "x");
  ExportPresetStore unwritable(blocked);
  EXPECT_TRUE(unwritable.customPresets().empty());
  EXPECT_THROW(unwritable.upsertCustomPreset(custom("A", "a")), FileError);

  // A preset that cannot be written leaves the file as it was.
  ExportPresetStore presets = store();
  fs::remove(storePath());
  presets.upsertCustomPreset(custom("A", "a"));
  const std::string before = readFile(storePath());
  ExportPreset broken = custom("B", "b");
  broken.fps = std::numeric_limits<double>::infinity();
  EXPECT_THROW(presets.upsertCustomPreset(broken), JsonEncodeError);
  EXPECT_EQ(readFile(storePath()), before);
}

TEST_F(ExportPresetStoreTest, ListingOrder) {
  struct Case {
    std::vector<ExportPreset> stored;
    std::vector<std::string> listed;
  };
  const Case cases[] = {
      // Names equal but for case keep their stored order.
      {{custom("beta", "1"), custom("Alpha", "2"), custom("alpha", "3")}, {"2", "3", "1"}},
      {{custom("beta", "1"), custom("alpha", "3"), custom("Alpha", "2")}, {"3", "2", "1"}},
      // Exactly equal names are ordered by id.
      {{custom("Same", "b"), custom("Same", "a"), custom("Other", "c")}, {"c", "a", "b"}},
      // Letters with accents sort with their base letter, not after "z".
      {{custom("zeta", "1"), custom("Émile", "2"), custom("echo", "3")}, {"3", "2", "1"}},
  };
  // ICU reads the C locale as en_US_POSIX, whose own collation is case-sensitive code point order.
  for (const char* locale : {"en_US_POSIX", "en_US", "de_DE", "fr_FR"}) {
    const testing::ScopedIcuLocale scoped(locale);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(locale) + " " + c.stored.front().name);
      const Json json{{"schemaVersion", 2}, {"customPresets", c.stored}};
      writeStore(writeJsonText(json));
      const ExportPresetStore presets = store();
      EXPECT_EQ(ids(presets.customPresets()), c.listed);
      // Listing does not change the stored order.
      EXPECT_EQ(storedJson()["customPresets"], Json(c.stored));
    }
  }
}

}  // namespace export_preset_store_test
}  // namespace zividadaz
