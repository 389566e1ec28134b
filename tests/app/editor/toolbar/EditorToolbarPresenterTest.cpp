// The toolbar's texts, its export-aspect menu and its export button.
#include "app/editor/toolbar/EditorToolbarPresenter.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QVariantMap>

#include "tests/app/editor/WorkspaceFixture.h"

namespace zividadaz::app {
namespace editor_toolbar_presenter_test {

using zividadaz::testing::WorkspaceFixture;
using zividadaz::testing::eventsUntil;
using Facts = EditorToolbarPresenter::SummaryFacts;

TEST(EditorToolbarPresenterTest, TheSummaryNamesDurationAspectCropAndZooms) {
  struct Case {
    const char* name;
    Facts facts;
    std::string expected;
  };
  const Case cases[] = {
      {"plain", {12.5, 12.5, false, CropRegion::fullFrame(), "Crop", 0, ExportAspectPreset::horizontal16x9},
       "Duration 12.50s \u2022 Export 16:9"},
      {"everything",
       {12.5, 8, true, {0.1, 0.1, 0.8, 0.75}, "Zoom", 3, ExportAspectPreset::vertical9x16},
       "Keep 8.00s of 12.50s \u2022 Export 9:16 \u2022 Crop 80% \u00d7 75% \u2022 3 zooms"},
      {"one zoom", {4, 4, false, CropRegion::fullFrame(), "Zoom", 1, ExportAspectPreset::square1x1},
       "Duration 4.00s \u2022 Export 1:1 \u2022 1 zoom"},
      {"zooms under another module", {4, 4, false, CropRegion::fullFrame(), "Crop", 2, ExportAspectPreset::square1x1},
       "Duration 4.00s \u2022 Export 1:1"},
      {"Zoom without segments", {4, 4, false, CropRegion::fullFrame(), "Zoom", 0, ExportAspectPreset::vertical3x4},
       "Duration 4.00s \u2022 Export 3:4"},
      {"module names are exact", {4, 4, false, CropRegion::fullFrame(), "zoom", 2, ExportAspectPreset::horizontal4x3},
       "Duration 4.00s \u2022 Export 4:3"},
      {"width 0.9999 counts as cropped", {4, 4, false, {0, 0, 0.9999, 1}, "Crop", 0, ExportAspectPreset::horizontal16x9},
       "Duration 4.00s \u2022 Export 16:9 \u2022 Crop 100% \u00d7 100%"},
      {"width 0.99995 is the full frame", {4, 4, false, {0, 0, 0.99995, 1}, "Crop", 0, ExportAspectPreset::horizontal16x9},
       "Duration 4.00s \u2022 Export 16:9"},
      {"x of 0.0001 counts", {4, 4, false, {0.0001, 0, 1, 1}, "Crop", 0, ExportAspectPreset::horizontal16x9},
       "Duration 4.00s \u2022 Export 16:9 \u2022 Crop 100% \u00d7 100%"},
      {"height 0.99991 is the full frame", {4, 4, false, {0, 0, 1, 0.99991}, "Crop", 0, ExportAspectPreset::horizontal16x9},
       "Duration 4.00s \u2022 Export 16:9"},
      {"a moved full-size crop counts", {4, 4, false, {0.0002, 0, 1, 1}, "Crop", 0, ExportAspectPreset::horizontal16x9},
       "Duration 4.00s \u2022 Export 16:9 \u2022 Crop 100% \u00d7 100%"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(EditorToolbarPresenter::summary(c.facts), c.expected);
  }
}

TEST(EditorToolbarPresenterTest, FollowsTheWorkspace) {
  WorkspaceFixture fixture;
  const auto model = fixture.open(eventsUntil(12.5), zividadaz::testing::editsWithZoom(1, 2));
  EditorToolbarPresenter presenter;
  presenter.setWorkspace(model.get());
  EXPECT_EQ(presenter.title(), QStringLiteral("session"));
  EXPECT_EQ(presenter.summary(), QStringLiteral("Duration 12.50s \u2022 Export 16:9 \u2022 1 zoom"));

  QSignalSpy changed(&presenter, &EditorToolbarPresenter::changed);
  model->setCropRegion({0.1, 0.1, 0.8, 0.75});
  model->setTrimStart(2);
  model->setInspectorTrack(std::string("Crop"));
  EXPECT_GE(changed.count(), 3);
  EXPECT_EQ(presenter.summary(), QStringLiteral("Keep 10.50s of 12.50s \u2022 Export 16:9 \u2022 Crop 80% \u00d7 75%"));

  // A swapped-out workspace leaves nothing behind.
  presenter.setWorkspace(nullptr);
  EXPECT_TRUE(presenter.summary().isEmpty());
  EXPECT_TRUE(presenter.presetItems().isEmpty());
}

TEST(EditorToolbarPresenterTest, TheMenuChecksTheSelectedAspectAndLabelsItWithRatioAndName) {
  WorkspaceFixture fixture;
  const auto model = fixture.open(eventsUntil(4));
  EditorToolbarPresenter presenter;
  presenter.setWorkspace(model.get());
  model->setExportAspect(ExportAspectPreset::horizontal4x3);
  EXPECT_EQ(presenter.exportRatio(), QStringLiteral("4:3"));
  EXPECT_EQ(presenter.exportPresetName(), QString::fromStdString(model->selectedExportPreset().name));

  const QVariantList items = presenter.presetItems();
  ASSERT_EQ(static_cast<std::size_t>(items.size()), model->exportPresets().size());
  QStringList checked;
  QStringList texts;
  for (const QVariant& item : items) {
    const QVariantMap map = item.toMap();
    texts << map.value("text").toString();
    if (map.value("checked").toBool()) checked << map.value("text").toString();
  }
  EXPECT_EQ(checked, QStringList{QStringLiteral("Classic 4:3")});
  EXPECT_TRUE(texts.contains(QStringLiteral("Wide 16:9")));
  EXPECT_TRUE(texts.contains(QStringLiteral("Tall 3:4")));

  // A new list rebuilds the menu's rows: edits and module switches that leave the presets and
  // the check as they were announce none, another aspect does.
  QSignalSpy itemsChanged(&presenter, &EditorToolbarPresenter::presetItemsChanged);
  model->setCropRegion({0.1, 0.1, 0.8, 0.75});
  model->setInspectorTrack(std::string("Speed"));
  model->setTrimStart(1);
  EXPECT_EQ(itemsChanged.count(), 0);
  model->setExportAspect(ExportAspectPreset::vertical9x16);
  EXPECT_EQ(itemsChanged.count(), 1);
}

TEST(EditorToolbarPresenterTest, TheExportButtonCancelsWhileExportingAndIsOtherwiseHeldByBusyAndCanExport) {
  struct Case {
    const char* name;
    bool canExport, isExporting, isBusy;
    const char* title;
    const char* icon;
    bool enabled;
  };
  const Case cases[] = {
      {"ready", true, false, false, "Export MP4", "square.and.arrow.up", true},
      {"busy", true, false, true, "Export MP4", "square.and.arrow.up", false},
      {"nothing to export", false, false, false, "Export MP4", "square.and.arrow.up", false},
      {"exporting and busy", true, true, true, "Cancel Export", "xmark", true},
      {"exporting, cannot export", false, true, false, "Cancel Export", "xmark", true},
  };
  WorkspaceFixture fixture;
  const auto model = fixture.open(eventsUntil(4));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EditorToolbarPresenter presenter;
    presenter.setWorkspace(model.get());
    presenter.setCanExport(c.canExport);
    presenter.setIsExporting(c.isExporting);
    presenter.setIsBusy(c.isBusy);
    EXPECT_EQ(presenter.exportTitle(), QString::fromLatin1(c.title));
    EXPECT_EQ(presenter.exportIcon(), QString::fromLatin1(c.icon));
    EXPECT_EQ(presenter.exportEnabled(), c.enabled);
    EXPECT_EQ(presenter.exportTooltip(), c.isExporting ? QStringLiteral("Cancel the active export.")
                                                       : QStringLiteral("Render the current session as %1 16:9 MP4.")
                                                             .arg(QString::fromStdString(model->selectedExportPreset().name)));
  }
}

}  // namespace editor_toolbar_presenter_test
}  // namespace zividadaz::app
