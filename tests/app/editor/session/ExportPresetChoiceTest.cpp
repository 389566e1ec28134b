#include "app/editor/session/ExportPresetChoice.h"

#include <gtest/gtest.h>

#include <cmath>

#include "app/editor/workspace/EditorWorkspaceModel.h"
#include "tests/app/editor/WorkspaceFixture.h"
#include "tests/support/EventFixtures.h"

namespace zividadaz::app {
namespace export_preset_choice_test {

using zividadaz::testing::WorkspaceFixture;

const std::vector<ExportPreset>& builtIns() {
  static const std::vector<ExportPreset> presets = ExportPresetChoice::offeredPresets({});
  return presets;
}

ExportAspectPreset aspectOf(const std::string& id) {
  for (const ExportPreset& preset : builtIns()) {
    if (preset.id == id) return preset.aspect;
  }
  ADD_FAILURE() << "no preset " << id;
  return ExportAspectPreset::horizontal16x9;
}

TEST(ExportPresetChoiceTest, TheNearestAspectToTheSourceIsChosen) {
  struct Case {
    const char* name;
    std::optional<Size2D> size;
    ExportAspectPreset expected;
  };
  const Case cases[] = {
      {"1920 x 1080", Size2D{1920, 1080}, ExportAspectPreset::horizontal16x9},
      {"1080 x 1920", Size2D{1080, 1920}, ExportAspectPreset::vertical9x16},
      {"1000 x 1000", Size2D{1000, 1000}, ExportAspectPreset::square1x1},
      {"1440 x 1080", Size2D{1440, 1080}, ExportAspectPreset::horizontal4x3},
      {"unknown", std::nullopt, ExportAspectPreset::horizontal16x9},
      {"no height", Size2D{1920, 0}, ExportAspectPreset::horizontal16x9},
      // 0.875 lies exactly between 1:1 and 3:4: the id that sorts first ("...square1x1...") wins.
      {"1400 x 1600", Size2D{1400, 1600}, ExportAspectPreset::square1x1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(aspectOf(ExportPresetChoice::resolvedExportPresetID(std::nullopt, c.size, builtIns())), c.expected);
    // The tie rule holds whatever the list order.
    std::vector<ExportPreset> reversed(builtIns().rbegin(), builtIns().rend());
    EXPECT_EQ(aspectOf(ExportPresetChoice::resolvedExportPresetID(std::nullopt, c.size, reversed)), c.expected);
  }
}

TEST(ExportPresetChoiceTest, AStoredAspectWinsAndAnEmptyListFallsBack) {
  EXPECT_EQ(aspectOf(ExportPresetChoice::resolvedExportPresetID(ExportAspectPreset::vertical3x4, Size2D{1920, 1080},
                                                                builtIns())),
            ExportAspectPreset::vertical3x4);
  const std::vector<ExportPreset> onlyWide{builtIns().front()};
  EXPECT_EQ(ExportPresetChoice::resolvedExportPresetID(ExportAspectPreset::square1x1, Size2D{1000, 1000}, onlyWide),
            onlyWide.front().id);
  EXPECT_EQ(ExportPresetChoice::resolvedExportPresetID(std::nullopt, std::nullopt, {}),
            ExportPresetChoice::fallbackPreset().id);
  EXPECT_EQ(ExportPresetChoice::fallbackPreset().aspect, ExportAspectPreset::horizontal16x9);
}

TEST(ExportPresetChoiceTest, CentredCropRegions) {
  struct Case {
    const char* name;
    ExportAspectPreset aspect;
    std::optional<Size2D> size;
    CropRegion expected;
  };
  const double narrow = 81.0 / 256.0;
  const Case cases[] = {
      {"16:9 on 16:9", ExportAspectPreset::horizontal16x9, Size2D{1920, 1080}, {0, 0, 1, 1}},
      {"9:16 on 16:9", ExportAspectPreset::vertical9x16, Size2D{1920, 1080}, {(1 - narrow) / 2, 0, narrow, 1}},
      {"16:9 on 9:16", ExportAspectPreset::horizontal16x9, Size2D{1080, 1920}, {0, (1 - narrow) / 2, 1, narrow}},
      {"9:16 without a size", ExportAspectPreset::vertical9x16, std::nullopt, {(1 - narrow) / 2, 0, narrow, 1}},
      {"1:1 on 4:3", ExportAspectPreset::square1x1, Size2D{1440, 1080}, {0.125, 0, 0.75, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CropRegion region = ExportPresetChoice::centeredCropRegion(c.aspect, c.size);
    EXPECT_DOUBLE_EQ(region.x, c.expected.x);
    EXPECT_DOUBLE_EQ(region.y, c.expected.y);
    EXPECT_DOUBLE_EQ(region.width, c.expected.width);
    EXPECT_DOUBLE_EQ(region.height, c.expected.height);
  }
}

TEST(ExportPresetChoiceTest, InferredDurationIsTheLatestEventOrRegionAndAtLeastOneSecond) {
  using zividadaz::testing::keyPress;
  using zividadaz::testing::mouseMove;
  const EventTimeline shortTake = EventTimeline::make({mouseMove(0.4)}, {}, {});
  EXPECT_EQ(ExportPresetChoice::inferredDuration(shortTake, {}), 1);
  EXPECT_EQ(ExportPresetChoice::inferredDuration({}, {}), 1);

  const EventTimeline events = EventTimeline::make({mouseMove(0.4), mouseMove(3)}, {keyPress(4.5, "a")}, {});
  EXPECT_EQ(ExportPresetChoice::inferredDuration(events, {}), 4.5);
  TimelineModel timeline;
  timeline.speedTrack = SpeedTrack::make({SpeedRegion::make({.id = Uuid(), .startTime = 1, .endTime = 6, .speed = PlaybackSpeed::x2})});
  EXPECT_EQ(ExportPresetChoice::inferredDuration(events, timeline), 6);
  timeline.zoomTrack = zividadaz::testing::editsWithZoom(2, 7.5).timeline.zoomTrack;
  EXPECT_EQ(ExportPresetChoice::inferredDuration(events, timeline), 7.5);
}

TEST(ExportPresetChoiceTest, TheWorkspaceFollowsTheSourceUntilAPresetIsChosen) {
  WorkspaceFixture fixture;
  fixture.media.durationSeconds = 5;
  fixture.media.videoTracks.push_back(zividadaz::testing::videoTrack(1080, 1920));
  const auto model = fixture.open(zividadaz::testing::eventsUntil(4));
  EXPECT_EQ(model->selectedExportPreset().aspect, ExportAspectPreset::horizontal16x9);  // before the size is known
  ASSERT_TRUE(WorkspaceFixture::waitUntil([&] { return model->mediaDuration().has_value(); }));
  EXPECT_EQ(model->selectedExportPreset().aspect, ExportAspectPreset::vertical9x16);
  EXPECT_FALSE(model->hasCustomizedExportPreset());
  EXPECT_FALSE(model->canUndo());  // nothing is stored
}

TEST(ExportPresetChoiceTest, AChosenPresetIsStoredAndKeptWhenTheSourceSizeArrives) {
  WorkspaceFixture fixture;
  fixture.media.durationSeconds = 5;
  fixture.media.videoTracks.push_back(zividadaz::testing::videoTrack(1920, 1080));
  const auto model = fixture.open(zividadaz::testing::eventsUntil(4));
  model->setExportAspect(ExportAspectPreset::square1x1);
  EXPECT_EQ(model->selectedExportPreset().aspect, ExportAspectPreset::square1x1);
  EXPECT_TRUE(model->hasCustomizedExportPreset());
  EXPECT_EQ(model->sessionModel().edits().exportSettings.selectedAspect, ExportAspectPreset::square1x1);
  EXPECT_TRUE(model->canUndo());

  ASSERT_TRUE(WorkspaceFixture::waitUntil([&] { return model->mediaDuration().has_value(); }));
  EXPECT_EQ(model->selectedExportPreset().aspect, ExportAspectPreset::square1x1);

  // Choosing it again stores nothing.
  model->undo();
  model->redo();
  model->setExportPreset(model->selectedExportPresetID());
  model->undo();
  EXPECT_FALSE(model->canUndo());
  EXPECT_EQ(model->selectedExportPreset().aspect, ExportAspectPreset::horizontal16x9);  // automatic again
  model->setExportPreset(std::string("no such preset"));
  EXPECT_FALSE(model->canUndo());
}

TEST(ExportPresetChoiceTest, AnAspectFrameSelectsTheAspectAndCropsToIt) {
  WorkspaceFixture fixture;
  fixture.media.durationSeconds = 5;
  fixture.media.videoTracks.push_back(zividadaz::testing::videoTrack(1920, 1080));
  const auto model = fixture.open(zividadaz::testing::eventsUntil(4));
  ASSERT_TRUE(WorkspaceFixture::waitUntil([&] { return model->mediaDuration().has_value(); }));
  model->applyAspectFrame(ExportAspectPreset::vertical9x16);
  EXPECT_EQ(model->selectedExportPreset().aspect, ExportAspectPreset::vertical9x16);
  EXPECT_DOUBLE_EQ(model->cropRegion().width, 81.0 / 256.0);
  EXPECT_DOUBLE_EQ(model->cropRegion().x, (1 - 81.0 / 256.0) / 2);
}

TEST(ExportPresetChoiceTest, OneUndoTakesAQuickFrameBackWhole) {
  WorkspaceFixture fixture;
  fixture.media.durationSeconds = 5;
  fixture.media.videoTracks.push_back(zividadaz::testing::videoTrack(1920, 1080));
  const auto model = fixture.open(zividadaz::testing::eventsUntil(4));
  ASSERT_TRUE(WorkspaceFixture::waitUntil([&] { return model->mediaDuration().has_value(); }));
  const CropRegion before = model->cropRegion();
  const ExportAspectPreset aspectBefore = model->selectedExportPreset().aspect;

  model->applyAspectFrame(ExportAspectPreset::square1x1);
  ASSERT_NE(model->cropRegion(), before);
  model->undo();
  EXPECT_EQ(model->cropRegion(), before);
  EXPECT_EQ(model->selectedExportPreset().aspect, aspectBefore);
  EXPECT_FALSE(model->canUndo());

  // Redo brings both back in one step too.
  model->redo();
  EXPECT_EQ(model->selectedExportPreset().aspect, ExportAspectPreset::square1x1);
  EXPECT_NE(model->cropRegion(), before);
  EXPECT_FALSE(model->canRedo());
}

}  // namespace export_preset_choice_test
}  // namespace zividadaz::app
