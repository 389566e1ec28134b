#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "tests/app/recorder/RecorderModelFixture.h"

namespace recorder_app_model_launcher_test {

using namespace zividadaz;
using namespace zividadaz::app;
using namespace std::chrono_literals;
using zividadaz::testing::displaySource;
using zividadaz::testing::RecorderModelFixture;
using zividadaz::testing::ScriptedCaptureSourceCatalog;
using Mode = RecordingLauncherCaptureMode;

RecordingLauncherAreaSelection studioArea() { return {"4", "Studio", {100, 50, -640, 360}}; }

std::vector<std::string> presetNames(const RecorderAppModel& model) {
  std::vector<std::string> names;
  for (const RecordingLauncherPreset& preset : model.recordingLauncherPresets()) names.push_back(preset.name);
  return names;
}

std::vector<std::string> recentIDs(const RecorderAppModel& model) {
  std::vector<std::string> ids;
  for (const RecordingLauncherRecentTarget& target : model.recentLaunchTargets()) ids.push_back(target.id);
  return ids;
}

TEST(RecorderAppModelLauncherTest, PresetNamesAreTrimmedAndMatchedWithoutRegardToCase) {
  RecorderModelFixture fixture;
  auto model = fixture.makeModel();

  model->saveLauncherPreset(" Demo \n");
  ASSERT_EQ(presetNames(*model), std::vector<std::string>{"Demo"});
  EXPECT_EQ(model->statusMessage(), "Saved preset: Demo");
  const Uuid id = model->recordingLauncherPresets().front().id;

  *fixture.now += 60s;
  model->setIncludeMicrophone(true);
  model->saveLauncherPreset("demo");
  ASSERT_EQ(model->recordingLauncherPresets().size(), 1u);
  const RecordingLauncherPreset& replaced = model->recordingLauncherPresets().front();
  EXPECT_EQ(replaced.id, id);
  EXPECT_EQ(replaced.name, "Demo");
  EXPECT_TRUE(replaced.setup.includeMicrophone);
  EXPECT_EQ(replaced.updatedAt, *fixture.now);
  EXPECT_EQ(model->statusMessage(), "Saved preset: demo");
  EXPECT_EQ(fixture.launcherStore->stored.presets, model->recordingLauncherPresets());

  const std::size_t saves = fixture.launcherStore->saves.size();
  model->saveLauncherPreset("  \t");
  EXPECT_EQ(model->statusMessage(), "Preset name is required.");
  EXPECT_EQ(model->recordingLauncherPresets().size(), 1u);
  EXPECT_EQ(fixture.launcherStore->saves.size(), saves);
}

TEST(RecorderAppModelLauncherTest, PresetsAreNewestFirstAndEqualDatesByName) {
  RecorderModelFixture fixture;
  auto model = fixture.makeModel();
  model->saveLauncherPreset("Beta");
  model->saveLauncherPreset("alpha");
  EXPECT_EQ(presetNames(*model), (std::vector<std::string>{"alpha", "Beta"}));
  *fixture.now += 1s;
  model->saveLauncherPreset("Zulu");
  EXPECT_EQ(presetNames(*model), (std::vector<std::string>{"Zulu", "alpha", "Beta"}));
}

TEST(RecorderAppModelLauncherTest, AppliedPresetArmsItsSetupWithoutSaving) {
  RecorderModelFixture fixture;
  auto model = fixture.makeModel();
  model->setIncludeCamera(true);
  model->setSpeakerNotes("Hello");
  model->saveLauncherPreset("Talk");
  model->setIncludeCamera(false);
  model->setSpeakerNotes("");
  const std::size_t saves = fixture.launcherStore->saves.size();

  model->applyLauncherPreset(model->recordingLauncherPresets().front().id);

  EXPECT_TRUE(model->includeCamera());
  EXPECT_EQ(model->speakerNotes(), "Hello");
  EXPECT_EQ(model->statusMessage(), "Preset armed: Talk");
  EXPECT_EQ(fixture.launcherStore->saves.size(), saves);
}

TEST(RecorderAppModelLauncherTest, RecentTargetsKeepTheSixNewestWithoutDuplicates) {
  RecorderModelFixture fixture;
  auto model = fixture.makeModel();
  for (int display = 1; display <= 7; ++display) {
    *fixture.now += 1s;
    model->recordSuccessfulLauncherStart(displaySource(display));
  }
  EXPECT_EQ(recentIDs(*model), (std::vector<std::string>{"display:7", "display:6", "display:5", "display:4",
                                                        "display:3", "display:2"}));
  model->recordSuccessfulLauncherStart(displaySource(4));
  EXPECT_EQ(recentIDs(*model), (std::vector<std::string>{"display:4", "display:7", "display:6", "display:5",
                                                        "display:3", "display:2"}));
  EXPECT_EQ(fixture.launcherStore->stored.recentTargets, model->recentLaunchTargets());
  EXPECT_EQ(model->recentLaunchTargets().front().sourceID, "display:4");
}

TEST(RecorderAppModelLauncherTest, SavedRecentTargetsOfTheSameMomentAreOrderedByTitle) {
  RecorderModelFixture fixture;
  auto model = fixture.makeModel();
  model->recordSuccessfulLauncherStart(displaySource(1));
  model->recordSuccessfulLauncherStart(displaySource(2));

  std::vector<std::string> saved;
  for (const RecordingLauncherRecentTarget& target : fixture.launcherStore->stored.recentTargets) {
    saved.push_back(target.id);
  }
  EXPECT_EQ(saved, (std::vector<std::string>{"display:1", "display:2"}));
}

TEST(RecorderAppModelLauncherTest, ArmedAreaIsASourceAndItsRecentTargetNamesTheDisplay) {
  RecorderModelFixture fixture;
  auto model = fixture.makeModel();
  EXPECT_FALSE(model->armedCaptureSource());

  model->selectAreaCapture(studioArea());
  EXPECT_EQ(model->statusMessage(), "Area capture armed: 640 x 360");
  const std::optional<CaptureSourceOption> armed = model->armedCaptureSource();
  ASSERT_TRUE(armed);
  EXPECT_EQ(armed->kind, CaptureSourceOption::Kind::area);
  EXPECT_EQ(armed->title, "Studio Area");
  EXPECT_EQ(armed->id, studioArea().stableIdentifier());

  model->recordSuccessfulLauncherStart(*armed);
  const RecordingLauncherRecentTarget& recent = model->recentLaunchTargets().front();
  EXPECT_EQ(recent.captureMode, Mode::area);
  EXPECT_EQ(recent.title, "Studio Area");
  ASSERT_TRUE(recent.areaSelection);
  EXPECT_EQ(recent.areaSelection->displayName, "Studio");
  EXPECT_EQ(recent.areaSelection->rect, studioArea().rect.standardized());
  EXPECT_FALSE(recent.sourceID);
}

TEST(RecorderAppModelLauncherTest, ModeFollowsWhatIsChosen) {
  RecorderModelFixture fixture;
  fixture.catalog = std::make_shared<ScriptedCaptureSourceCatalog>(
      std::vector<ScriptedCaptureSourceCatalog::Outcome>{{{displaySource(1)}, nullptr}});
  auto model = fixture.makeModel();
  ASSERT_TRUE(RecorderModelFixture::runToEnd([&](RecorderAppModel::Done done) { model->refreshSources(std::move(done)); }));

  model->setSelectedCaptureMode(Mode::area);
  // Area mode without an area arms nothing, even with a listed display selected.
  EXPECT_EQ(model->selectedSourceID(), "display:1");
  EXPECT_FALSE(model->armedCaptureSource());

  model->setSelectedSourceID("");
  model->setSelectedSourceID("display:1");
  EXPECT_EQ(model->selectedCaptureMode(), Mode::source);
  model->setSelectedAreaSelection(studioArea());
  EXPECT_EQ(model->selectedCaptureMode(), Mode::area);
  model->clearAreaCapture();
  EXPECT_EQ(model->selectedCaptureMode(), Mode::source);
  EXPECT_FALSE(model->selectedAreaSelection());
}

TEST(RecorderAppModelLauncherTest, OnlyARealChangeSaves) {
  RecorderModelFixture fixture;
  auto model = fixture.makeModel();
  const auto saves = [&] { return fixture.launcherStore->saves.size(); };

  model->setIncludeSystemAudio(false);
  model->setSpeakerNotes("");
  model->setSelectedCaptureMode(Mode::source);
  model->setSelectedAreaSelection(std::nullopt);
  EXPECT_EQ(saves(), 0u);

  model->setIncludeSystemAudio(true);
  EXPECT_EQ(saves(), 1u);
  EXPECT_TRUE(fixture.launcherStore->stored.lastUsedSetup->includeSystemAudio);
  model->setShowsTeleprompter(true);
  EXPECT_EQ(saves(), 2u);

  model->setExcludedSystemAudioBundleIDs({"b", "a", "b"});
  EXPECT_EQ(model->excludedSystemAudioBundleIDs(), (QStringList{"a", "b"}));
  EXPECT_EQ(saves(), 3u);
  EXPECT_EQ(fixture.launcherStore->stored.lastUsedSetup->excludedApplicationBundleIDs,
            (std::vector<std::string>{"a", "b"}));

  model->setSystemAudioExclusion(std::string("c"), true);
  model->setSystemAudioExclusion(std::string(""), true);
  model->setSystemAudioExclusion(std::nullopt, true);
  model->setSystemAudioExclusion(std::string("a"), false);
  EXPECT_EQ(model->excludedSystemAudioBundleIDs(), (QStringList{"b", "c"}));
  EXPECT_EQ(saves(), 5u);
}

TEST(RecorderAppModelLauncherTest, FailingStoreChangesNothingInMemory) {
  RecorderModelFixture fixture;
  fixture.launcherStore->saveFails = true;
  auto model = fixture.makeModel();
  model->saveLauncherPreset("Demo");
  EXPECT_EQ(presetNames(*model), std::vector<std::string>{"Demo"});
  EXPECT_EQ(model->statusMessage(), "Saved preset: Demo");
}

TEST(RecorderAppModelLauncherTest, RecentSourceTargetWithoutSourceArmsNothing) {
  RecorderModelFixture fixture;
  RecordingLauncherRecentTarget target{"display:3", "Display 3", "", Mode::source, std::nullopt, std::nullopt, {}};
  fixture.launcherStore->stored.recentTargets = {target};
  auto model = fixture.makeModel();
  ASSERT_TRUE(RecorderModelFixture::runToEnd([&](RecorderAppModel::Done done) { model->bootstrap(std::move(done)); }));
  model->setSelectedSourceID("display:9");

  model->applyRecentLauncherTarget(std::string("display:3"));
  EXPECT_EQ(model->selectedSourceID(), "");
  model->applyRecentLauncherTarget(std::string("no such target"));
  EXPECT_EQ(model->selectedSourceID(), "");
}

TEST(RecorderAppModelLauncherTest, NotesWhileIdleOnlyDismissThePanel) {
  RecorderModelFixture fixture;
  auto model = fixture.makeModel();
  model->setShowsTeleprompter(true);
  model->setSpeakerNotes("Welcome");
  EXPECT_EQ(fixture.teleprompter->calls, (std::vector<std::string>{"dismiss", "dismiss"}));
}

}  // namespace recorder_app_model_launcher_test
