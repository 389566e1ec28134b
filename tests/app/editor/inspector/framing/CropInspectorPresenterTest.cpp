// The Crop module's steppers, summary and Quick Frames chips over an open project.
#include "app/editor/inspector/framing/CropInspectorPresenter.h"

#include <gtest/gtest.h>

#include <QVariantMap>

#include "tests/app/editor/PreviewExpectations.h"
#include "tests/app/editor/WorkspaceFixture.h"

namespace zividadaz::app {
namespace crop_inspector_presenter_test {

using zividadaz::testing::WorkspaceFixture;
using zividadaz::testing::eventsUntil;
using zividadaz::testing::expectRegion;
using zividadaz::testing::undoDepth;
using Ranges = CropInspectorPresenter::StepperRanges;

TEST(CropInspectorPresenterTest, EachRangeFollowsTheOtherSideOfTheCrop) {
  struct Case {
    const char* name;
    CropRegion crop;
    Ranges expected;
  };
  const Case cases[] = {
      {"full frame", CropRegion::fullFrame(), {{0, 0}, {0, 0}, {0.05, 1}, {0.05, 1}}},
      {"x 0.2, width 0.5", {0.2, 0, 0.5, 1}, {{0, 0.5}, {0, 0}, {0.05, 0.8}, {0.05, 1}}},
      {"y 0.3, height 0.25", {0, 0.3, 1, 0.25}, {{0, 0}, {0, 0.75}, {0.05, 1}, {0.05, 0.7}}},
      // At the far edge the size may still shrink to its least, never below.
      {"pushed to the corner", {0.95, 0.95, 0.05, 0.05}, {{0, 0.95}, {0, 0.95}, {0.05, 0.05}, {0.05, 0.05}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Ranges ranges = CropInspectorPresenter::stepperRanges(c.crop);
    for (const auto& [actual, expected] : {std::pair{ranges.left, c.expected.left}, {ranges.bottom, c.expected.bottom},
                                           {ranges.width, c.expected.width}, {ranges.height, c.expected.height}}) {
      EXPECT_NEAR(actual.lower, expected.lower, 1e-12);
      EXPECT_NEAR(actual.upper, expected.upper, 1e-12);
    }
  }
}

TEST(CropInspectorPresenterTest, TheSummaryRoundsToWholePerCentAndNamesTheRatio) {
  EXPECT_EQ(CropInspectorPresenter::summary(CropRegion::fullFrame(), ExportAspectPreset::horizontal16x9),
            "100% \u00d7 100% \u2022 16:9");
  EXPECT_EQ(CropInspectorPresenter::summary({175.0 / 512, 0, 81.0 / 256, 1}, ExportAspectPreset::vertical9x16),
            "32% \u00d7 100% \u2022 9:16");
  EXPECT_EQ(CropInspectorPresenter::summary({0, 0, 0.755, 0.054}, ExportAspectPreset::vertical3x4),
            "76% \u00d7 5% \u2022 3:4");
}

TEST(CropInspectorPresenterTest, AChipPerPresetMarksEveryPresetOfTheSelectedAspect) {
  std::vector<ExportPreset> presets(3);
  presets[0].id = "wide";
  presets[1].id = "tall";
  presets[1].aspect = ExportAspectPreset::vertical9x16;
  presets[2].id = "tall-4k";
  presets[2].aspect = ExportAspectPreset::vertical9x16;
  const auto chips = CropInspectorPresenter::quickFrameChips(presets, ExportAspectPreset::vertical9x16);
  ASSERT_EQ(chips.size(), 3u);
  EXPECT_EQ(chips[0], (CropInspectorPresenter::QuickFrameChip{
                          "wide", ExportAspectPreset::horizontal16x9, "16:9", "aspectratio", false,
                          "Apply centered 16:9 crop", "Sets export to 16:9 and recenters the crop frame."}));
  EXPECT_EQ(chips[1], (CropInspectorPresenter::QuickFrameChip{
                          "tall", ExportAspectPreset::vertical9x16, "9:16", "checkmark", true,
                          "Apply centered 9:16 crop", "Sets export to 9:16 and recenters the crop frame."}));
  EXPECT_TRUE(chips[2].selected);
}

class CropInspectorWorkspaceTest : public ::testing::Test {
 protected:
  void open(bool sourceKnown) {
    fixture.media.durationSeconds = 5;
    if (sourceKnown) fixture.media.videoTracks.push_back(zividadaz::testing::videoTrack(1920, 1080));
    model = fixture.open(eventsUntil(4));
    ASSERT_TRUE(WorkspaceFixture::waitUntil([&] { return model->mediaDuration().has_value(); }));
    ASSERT_EQ(model->previewSourceSize().has_value(), sourceKnown);
    presenter.setWorkspace(model.get());
  }

  // Taps the first chip titled `ratio`.
  void tapChip(const char* ratio) {
    for (const QVariant& item : presenter.quickFrameItems()) {
      const QVariantMap chip = item.toMap();
      if (chip.value("title").toString() != QLatin1String(ratio)) continue;
      presenter.applyQuickFrame(chip.value("id").toString());
      return;
    }
    ADD_FAILURE() << "no chip " << ratio;
  }

  QString selectedChipTitles() const {
    QStringList titles;
    for (const QVariant& item : presenter.quickFrameItems()) {
      if (item.toMap().value("selected").toBool()) titles.append(item.toMap().value("title").toString());
    }
    return titles.join(' ');
  }

  WorkspaceFixture fixture;
  std::unique_ptr<EditorWorkspaceModel> model;
  CropInspectorPresenter presenter;
};

TEST_F(CropInspectorWorkspaceTest, QuickFramesCentreACropOfTheChipsShapeAndSelectItsAspect) {
  struct Case {
    const char* ratio;
    CropRegion expected;
  };
  const Case cases[] = {
      {"9:16", {175.0 / 512, 0, 81.0 / 256, 1}},
      {"4:3", {1.0 / 8, 0, 3.0 / 4, 1}},
      {"1:1", {7.0 / 32, 0, 9.0 / 16, 1}},
      {"16:9", CropRegion::fullFrame()},
  };
  open(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ratio);
    tapChip(c.ratio);
    expectRegion(model->cropRegion(), c.expected);
    EXPECT_EQ(presenter.x(), model->cropRegion().x);
    EXPECT_EQ(selectedChipTitles(), QLatin1String(c.ratio));
  }
  tapChip("9:16");
  EXPECT_EQ(presenter.summaryText(), QStringLiteral("32% \u00d7 100% \u2022 9:16"));
  EXPECT_DOUBLE_EQ(presenter.xUpper(), 1 - 81.0 / 256);
  EXPECT_DOUBLE_EQ(presenter.widthUpper(), 1 - 175.0 / 512);
}

TEST_F(CropInspectorWorkspaceTest, BeforeTheSourceSizeIsKnownQuickFramesAssumeSixteenByNine) {
  open(false);
  model->setCropRegion({0.1, 0.1, 0.5, 0.5});
  tapChip("16:9");
  EXPECT_EQ(model->cropRegion(), CropRegion::fullFrame());
  tapChip("9:16");
  expectRegion(model->cropRegion(), {175.0 / 512, 0, 81.0 / 256, 1});
}

TEST_F(CropInspectorWorkspaceTest, TheSelectedChipAgainRecentresWithoutAnotherAspectStep) {
  open(true);
  tapChip("9:16");
  model->setCropX(0);
  const int depth = undoDepth(*model);
  tapChip("9:16");
  expectRegion(model->cropRegion(), {175.0 / 512, 0, 81.0 / 256, 1});
  EXPECT_EQ(undoDepth(*model), depth + 1);  // the crop only
  presenter.applyQuickFrame(QStringLiteral("no such preset"));
  EXPECT_EQ(undoDepth(*model), depth + 1);
}

TEST_F(CropInspectorWorkspaceTest, ResetRestoresTheFullFrameInOneStep) {
  open(true);
  tapChip("9:16");
  const int depth = undoDepth(*model);
  presenter.resetCrop();
  EXPECT_EQ(model->cropRegion(), CropRegion::fullFrame());
  EXPECT_EQ(presenter.summaryText(), QStringLiteral("100% \u00d7 100% \u2022 9:16"));
  EXPECT_EQ(undoDepth(*model), depth + 1);
  model->setExportAspect(ExportAspectPreset::horizontal16x9);
  EXPECT_EQ(presenter.summaryText(), QStringLiteral("100% \u00d7 100% \u2022 16:9"));
}

TEST(CropInspectorPresenterTest, WithoutAWorkspaceItShowsTheFullFrameAndDoesNothing) {
  CropInspectorPresenter presenter;
  EXPECT_EQ(presenter.widthUpper(), 1);
  EXPECT_TRUE(presenter.summaryText().isEmpty());
  EXPECT_TRUE(presenter.quickFrameItems().isEmpty());
  presenter.resetCrop();
  presenter.applyQuickFrame(QStringLiteral("x"));
}

}  // namespace crop_inspector_presenter_test
}  // namespace zividadaz::app
