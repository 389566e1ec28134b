#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "app/recorder/stores/RecordingLauncherSelectableApplication.h"
#include "app/recorder/stores/RecordingLauncherSnapshot.h"
#include "engine/support/storage/Files.h"
#include "engine/support/storage/JsonErrors.h"
#include "tests/support/ScopedLocale.h"
#include "tests/support/TestUuids.h"

namespace recording_launcher_snapshot_test {

using namespace zividadaz;
using namespace zividadaz::app;
using std::chrono::seconds;
using std::chrono::sys_days;
using std::chrono::system_clock;

// 2025-01-31T09:05:00Z
system_clock::time_point januaryMorning() {
  return sys_days{std::chrono::year(2025) / 1 / 31} + std::chrono::hours(9) + std::chrono::minutes(5);
}

RecordingLauncherSetup sourceSetup() {
  RecordingLauncherSetup setup;
  setup.captureMode = RecordingLauncherCaptureMode::source;
  setup.selectedSourceID = "display:1";
  setup.includeSystemAudio = true;
  setup.includeMicrophone = true;
  return setup;
}

RecordingLauncherAreaSelection areaOnD(Rect2D rect) { return {"D", "Built-in", rect}; }

RecordingLauncherRecentTarget areaTarget(system_clock::time_point usedAt) {
  const RecordingLauncherAreaSelection area = areaOnD({100, 200, 640, 360});
  return {area.stableIdentifier(), "Area", area.subtitle(), RecordingLauncherCaptureMode::area, std::nullopt,
          area, usedAt};
}

RecordingLauncherPreset preset(const std::string& name, system_clock::time_point updatedAt) {
  return {Uuid::random(), name, sourceSetup(), updatedAt};
}

RecordingLauncherRecentTarget sourceTarget(const std::string& title, system_clock::time_point usedAt) {
  return {"window:" + title, title, "", RecordingLauncherCaptureMode::source, "window:" + title, std::nullopt, usedAt};
}

// The document as a test writes it by hand: one preset, one source target, one area target.
std::string documentWith(const std::string& lastUsedSetup, const std::string& presets,
                         const std::string& recentTargets) {
  std::string text = "{";
  if (!lastUsedSetup.empty()) text += "\"lastUsedSetup\": " + lastUsedSetup + ", ";
  text += "\"presets\": " + presets + ", \"recentTargets\": " + recentTargets + "}";
  return text;
}

const char* const kSetup =
    R"({"captureMode": "source", "excludedApplicationBundleIDs": ["b"], "includeCamera": false,
        "includeMicrophone": true, "includeSystemAudio": true, "showsTeleprompter": false, "speakerNotes": ""})";

TEST(RecordingLauncherSnapshotTest, SavedDocumentHasSortedKeysNoNullsAndTheStoredForms) {
  RecordingLauncherPreset saved = preset("Demo", januaryMorning());
  saved.id = *Uuid::parse("0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d");
  const RecordingLauncherSnapshot snapshot =
      RecordingLauncherSnapshot::make({saved}, {areaTarget(januaryMorning())}, sourceSetup());

  const std::string text = snapshot.documentText();
  const Json json = parseJsonText(text);

  EXPECT_EQ(text.find("null"), std::string::npos) << text;
  EXPECT_EQ(json["presets"][0]["id"], "0A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D");
  EXPECT_EQ(json["presets"][0]["updatedAt"], "2025-01-31T09:05:00Z");
  EXPECT_EQ(json["recentTargets"][0]["areaSelection"]["rect"], Json::parse("[[100,200],[640,360]]"));
  EXPECT_EQ(json["recentTargets"][0]["id"], "area:D:100x200x640x360");
  EXPECT_FALSE(json["recentTargets"][0].contains("sourceID"));
  EXPECT_FALSE(json["lastUsedSetup"].contains("selectedArea"));
  // Members in sorted key order in the text itself.
  EXPECT_LT(text.find("\"lastUsedSetup\""), text.find("\"presets\""));
  EXPECT_LT(text.find("\"presets\""), text.find("\"recentTargets\""));
  EXPECT_LT(text.find("\"captureMode\""), text.find("\"excludedApplicationBundleIDs\""));

  EXPECT_EQ(RecordingLauncherSnapshot::fromDocumentText(text), snapshot);
}

TEST(RecordingLauncherSnapshotTest, DatesKeepWholeSecondsOnly) {
  const RecordingLauncherSnapshot snapshot = RecordingLauncherSnapshot::make(
      {}, {sourceTarget("A", januaryMorning() + std::chrono::milliseconds(700))}, std::nullopt);
  const RecordingLauncherSnapshot read = RecordingLauncherSnapshot::fromDocumentText(snapshot.documentText());
  EXPECT_EQ(read.recentTargets[0].lastUsedAt, januaryMorning());
}

TEST(RecordingLauncherSnapshotTest, OptionalMembersMayBeMissingOrNullAndUnknownOnesAreIgnored) {
  const std::string target =
      R"({"captureMode": "source", "id": "display:1", "lastUsedAt": "2025-01-31T09:05:00Z",
          "sourceID": null, "areaSelection": null, "subtitle": "", "title": "Display 1", "extra": [1, 2]})";
  const std::string setupWithNulls =
      R"({"captureMode": "area", "excludedApplicationBundleIDs": [], "includeCamera": true,
          "includeMicrophone": false, "includeSystemAudio": false, "showsTeleprompter": true,
          "speakerNotes": "hi", "selectedSourceID": null, "selectedArea": null, "colour": "red"})";

  for (const std::string& lastUsed : {std::string(), std::string("null"), setupWithNulls}) {
    SCOPED_TRACE(lastUsed);
    const RecordingLauncherSnapshot read =
        RecordingLauncherSnapshot::fromDocumentText(documentWith(lastUsed, "[]", "[" + target + "]"));
    EXPECT_EQ(read.lastUsedSetup.has_value(), lastUsed == setupWithNulls);
    EXPECT_FALSE(read.recentTargets.at(0).sourceID);
    EXPECT_FALSE(read.recentTargets.at(0).areaSelection);
    if (read.lastUsedSetup) {
      EXPECT_FALSE(read.lastUsedSetup->selectedSourceID);
      EXPECT_FALSE(read.lastUsedSetup->selectedArea);
      EXPECT_EQ(read.lastUsedSetup->captureMode, RecordingLauncherCaptureMode::area);
    }
    EXPECT_EQ(read.documentText().find("extra"), std::string::npos);
  }
}

TEST(RecordingLauncherSnapshotTest, UnreadableDocumentsFailTheWholeRead) {
  const std::string presetWith = R"([{"id": "%ID%", "name": "P", "setup": )" + std::string(kSetup) +
                                 R"(, "updatedAt": "%DATE%"}])";
  auto presetDocument = [&](const std::string& id, const std::string& date) {
    std::string presets = presetWith;
    presets.replace(presets.find("%ID%"), 4, id);
    presets.replace(presets.find("%DATE%"), 6, date);
    return documentWith("", presets, "[]");
  };
  const struct {
    const char* name;
    std::string text;
  } cases[] = {
      {"empty", ""},
      {"not JSON", "{presets"},
      {"array", "[]"},
      {"no recentTargets", R"({"presets": []})"},
      {"null presets", R"({"presets": null, "recentTargets": []})"},
      {"mode window", documentWith(R"({"captureMode": "window", "excludedApplicationBundleIDs": [],
          "includeCamera": false, "includeMicrophone": false, "includeSystemAudio": false,
          "showsTeleprompter": false, "speakerNotes": ""})",
                                   "[]", "[]")},
      {"flag as number", documentWith(R"({"captureMode": "source", "excludedApplicationBundleIDs": [],
          "includeCamera": 0, "includeMicrophone": false, "includeSystemAudio": false,
          "showsTeleprompter": false, "speakerNotes": ""})",
                                      "[]", "[]")},
      {"missing speakerNotes", documentWith(R"({"captureMode": "source", "excludedApplicationBundleIDs": [],
          "includeCamera": false, "includeMicrophone": false, "includeSystemAudio": false,
          "showsTeleprompter": false})",
                                            "[]", "[]")},
      {"bad date", presetDocument("0A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D", "31.01.2025")},
      {"not a UUID", presetDocument("preset-1", "2025-01-31T09:05:00Z")},
      {"rect without pairs",
       documentWith("", "[]", R"([{"areaSelection": {"displayID": "D", "displayName": "", "rect": [100, 200]},
          "captureMode": "area", "id": "a", "lastUsedAt": "2025-01-31T09:05:00Z", "subtitle": "", "title": ""}])")},
      {"rect beyond 64 bits",
       documentWith("", "[]", R"([{"areaSelection": {"displayID": "D", "displayName": "",
          "rect": [[1e19, 0], [10, 10]]}, "captureMode": "area", "id": "a",
          "lastUsedAt": "2025-01-31T09:05:00Z", "subtitle": "", "title": ""}])")},
  };
  for (const auto& testCase : cases) {
    SCOPED_TRACE(testCase.name);
    EXPECT_THROW(RecordingLauncherSnapshot::fromDocumentText(testCase.text), JsonDecodeError);
  }
  // Either case of UUID reads.
  EXPECT_NO_THROW(
      RecordingLauncherSnapshot::fromDocumentText(presetDocument("0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d", "2025-01-31T09:05:00Z")));
}

TEST(RecordingLauncherSnapshotTest, MakeOrdersNewestFirstThenByNameIgnoringCase) {
  zividadaz::testing::ScopedIcuLocale locale("en_US");
  const auto t = januaryMorning();
  const RecordingLauncherSnapshot snapshot = RecordingLauncherSnapshot::make(
      {preset("Beta", t), preset("alpha", t), preset("Zulu", t + seconds(1))},
      {sourceTarget("Beta", t), sourceTarget("alpha", t), sourceTarget("Old", t - seconds(5)),
       sourceTarget("Zulu", t + seconds(1))},
      std::nullopt);

  std::vector<std::string> presetNames;
  for (const auto& entry : snapshot.presets) presetNames.push_back(entry.name);
  std::vector<std::string> targetTitles;
  for (const auto& entry : snapshot.recentTargets) targetTitles.push_back(entry.title);
  EXPECT_EQ(presetNames, (std::vector<std::string>{"Zulu", "alpha", "Beta"}));
  EXPECT_EQ(targetTitles, (std::vector<std::string>{"Zulu", "alpha", "Beta", "Old"}));
}

TEST(RecordingLauncherSnapshotTest, MakeKeepsEveryEntryAndReadingKeepsTheStoredOrder) {
  const auto t = januaryMorning();
  std::vector<RecordingLauncherRecentTarget> seven;
  for (int i = 0; i < 7; ++i) seven.push_back(sourceTarget("Same", t));
  EXPECT_EQ(RecordingLauncherSnapshot::make({}, seven, std::nullopt).recentTargets.size(), 7u);

  // Written oldest first by hand, bypassing `make`.
  RecordingLauncherSnapshot oldestFirst{{}, {sourceTarget("old", t), sourceTarget("new", t + seconds(60))}, {}};
  const RecordingLauncherSnapshot read = RecordingLauncherSnapshot::fromDocumentText(oldestFirst.documentText());
  EXPECT_EQ(read.recentTargets[0].title, "old");
  EXPECT_EQ(read.recentTargets[1].title, "new");
}

TEST(RecordingLauncherSnapshotTest, AreaTextsUseTheStandardisedRectangleRoundedHalfAwayFromZero) {
  const struct {
    Rect2D rect;
    const char* subtitle;
    const char* identifier;
  } cases[] = {
      {{300, 200, -100, 50}, "100 x 50", "area:D:200x200x100x50"},
      {{0, 0, 640.5, 360}, "641 x 360", "area:D:0x0x641x360"},
      {{-0.5, 10.4, 20, 30}, "20 x 30", "area:D:-1x10x20x30"},
      {{100, 200, 640, 360}, "640 x 360", "area:D:100x200x640x360"},
  };
  for (const auto& testCase : cases) {
    SCOPED_TRACE(testCase.identifier);
    const RecordingLauncherAreaSelection area = areaOnD(testCase.rect);
    EXPECT_EQ(area.subtitle(), testCase.subtitle);
    EXPECT_EQ(area.stableIdentifier(), testCase.identifier);
  }
  // The display name is not part of the identifier.
  EXPECT_EQ((RecordingLauncherAreaSelection{"D", "Renamed", {100, 200, 640, 360}}).stableIdentifier(),
            "area:D:100x200x640x360");
}

TEST(RecordingLauncherSnapshotTest, NonFiniteRectangleCannotBeWritten) {
  RecordingLauncherRecentTarget target = areaTarget(januaryMorning());
  target.areaSelection->rect.width = std::nan("");
  const RecordingLauncherSnapshot snapshot{{}, {target}, std::nullopt};
  EXPECT_THROW(snapshot.documentText(), JsonEncodeError);
}

TEST(RecordingLauncherSnapshotTest, SelectableApplicationIdIsTheBundleIdentifierElseTheName) {
  EXPECT_EQ((RecordingLauncherSelectableApplication{"Editor", std::nullopt}).id(), "app:Editor");
  EXPECT_EQ((RecordingLauncherSelectableApplication{"Editor", "org.example.editor"}).id(), "org.example.editor");
  EXPECT_EQ((RecordingLauncherSelectableApplication{"Editor", ""}).id(), "");
}

TEST(RecordingLauncherSnapshotTest, FuzzSeedsReadAndWriteBackUnchanged) {
  int seeds = 0;
  for (const auto& entry : std::filesystem::directory_iterator(ZIVIDADAZ_FUZZ_CORPUS_DIR "/launcher")) {
    SCOPED_TRACE(entry.path().string());
    ++seeds;
    const RecordingLauncherSnapshot read = RecordingLauncherSnapshot::fromDocumentText(readFile(entry.path()));
    const std::string text = read.documentText();
    EXPECT_EQ(RecordingLauncherSnapshot::fromDocumentText(text), read);
  }
  EXPECT_GT(seeds, 0);
}

}  // namespace recording_launcher_snapshot_test
