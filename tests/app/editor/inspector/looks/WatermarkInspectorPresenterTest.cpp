// The Watermark module over an open project: its rows by `enabled` and `kind`, the source field,
// the position chips and the source looks.
#include "app/editor/inspector/looks/WatermarkInspectorPresenter.h"

#include <gtest/gtest.h>

#include <QVariantMap>

#include "app/design/layout/CompactStepperRules.h"
#include "app/editor/inspector/InspectorNumberText.h"
#include "tests/app/editor/PreviewExpectations.h"
#include "tests/app/editor/WorkspaceFixture.h"

namespace zividadaz::app {
namespace watermark_inspector_presenter_test {

using ID = EditorWorkflowShortcutID;
using Row = WatermarkInspectorPresenter::Row;
using zividadaz::testing::WorkspaceFixture;
using zividadaz::testing::eventsUntil;
using zividadaz::testing::undoDepth;

TEST(WatermarkInspectorPresenterTest, TheRowsFollowEnabledAndKind) {
  struct Case {
    const char* name;
    bool enabled;
    WatermarkKind kind;
    std::vector<Row> expected;
  };
  const Case cases[] = {
      {"off", false, WatermarkKind::text, {Row::header, Row::looks, Row::offNotice}},
      {"off, image", false, WatermarkKind::image, {Row::header, Row::looks, Row::offNotice}},
      {"text", true, WatermarkKind::text, {Row::header, Row::looks, Row::textField, Row::position, Row::appearance}},
      {"image", true, WatermarkKind::image,
       {Row::header, Row::looks, Row::imagePathField, Row::position, Row::appearance}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WatermarkStyle style;
    style.enabled = c.enabled;
    style.kind = c.kind;
    EXPECT_EQ(WatermarkInspectorPresenter::rows(style), c.expected);
  }
}

class WatermarkInspectorWorkspaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    model = fixture.open(eventsUntil(4));
    presenter.setWorkspace(model.get());
  }

  WorkspaceFixture fixture;
  std::unique_ptr<EditorWorkspaceModel> model;
  WatermarkInspectorPresenter presenter;
};

TEST_F(WatermarkInspectorWorkspaceTest, TextKeepsATypedTextAndFillsABlankOne) {
  struct Case {
    const char* before;
    const char* after;
  };
  const Case cases[] = {{"", "Zividadaz"}, {"   ", "Zividadaz"}, {"Mine", "Mine"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before);
    model->applyWorkflowShortcut(ID::watermarkOff);
    model->sessionModel().mutateTimeline([&](TimelineModel& timeline) { timeline.watermarkTrack.style.text = c.before; });
    model->applyWorkflowShortcut(ID::watermarkText);
    EXPECT_EQ(presenter.fieldText(), QLatin1String(c.after));
    EXPECT_EQ(presenter.fieldTitle(), QStringLiteral("Watermark text"));
    EXPECT_EQ(presenter.fieldPlaceholder(), QStringLiteral("Zividadaz"));
  }
}

TEST_F(WatermarkInspectorWorkspaceTest, SwitchingSourcesKeepsBothTheTextAndThePath) {
  model->applyWorkflowShortcut(ID::watermarkText);
  presenter.editField(QStringLiteral("Acme "));
  EXPECT_EQ(presenter.fieldText(), QStringLiteral("Acme"));  // stored trimmed
  model->applyWorkflowShortcut(ID::watermarkImage);
  EXPECT_EQ(presenter.fieldTitle(), QStringLiteral("Image path"));
  EXPECT_EQ(presenter.fieldPlaceholder(), QStringLiteral("Absolute or project-relative path"));
  EXPECT_TRUE(presenter.fieldText().isEmpty());
  presenter.editField(QStringLiteral("Assets/logo.png"));
  model->applyWorkflowShortcut(ID::watermarkText);
  EXPECT_EQ(presenter.fieldText(), QStringLiteral("Acme"));
  model->applyWorkflowShortcut(ID::watermarkImage);
  EXPECT_EQ(presenter.fieldText(), QStringLiteral("Assets/logo.png"));
  EXPECT_EQ(model->watermarkStyle().text, "Acme");
}

TEST_F(WatermarkInspectorWorkspaceTest, ABlankPathStoresNoneAndTheFieldShowsEmpty) {
  model->applyWorkflowShortcut(ID::watermarkImage);
  presenter.editField(QStringLiteral("logo.png"));
  presenter.editField(QStringLiteral("   "));
  EXPECT_EQ(model->watermarkStyle().imagePath, std::nullopt);
  EXPECT_TRUE(presenter.fieldText().isEmpty());
}

TEST_F(WatermarkInspectorWorkspaceTest, TextAgainPutsThePlacementBack) {
  model->applyWorkflowShortcut(ID::watermarkText);
  model->setWatermarkWidthFraction(0.4);
  model->setWatermarkMarginFraction(0.1);
  model->setWatermarkOpacity(0.9);
  presenter.chooseAnchor(QStringLiteral("topLeft"));
  model->setWatermarkShadowEnabled(false);
  EXPECT_EQ(presenter.anchorKey(), QStringLiteral("topLeft"));
  model->applyWorkflowShortcut(ID::watermarkText);
  EXPECT_EQ(InspectorNumberText::percentOf(presenter.widthFraction()), "18%");
  EXPECT_EQ(InspectorNumberText::percentOf(presenter.marginFraction()), "4%");
  EXPECT_EQ(InspectorNumberText::percentOf(presenter.opacity()), "28%");
  EXPECT_EQ(presenter.anchorKey(), QStringLiteral("bottomRight"));
  EXPECT_TRUE(presenter.shadowEnabled());
}

TEST_F(WatermarkInspectorWorkspaceTest, PositionChipsNameEveryAnchorInOrder) {
  QStringList keys;
  QStringList labels;
  for (const QVariant& option : WatermarkInspectorPresenter::anchorOptions()) {
    keys.append(option.toMap().value("key").toString());
    labels.append(option.toMap().value("label").toString());
  }
  EXPECT_EQ(keys.join(','), QStringLiteral("topLeft,topRight,bottomLeft,bottomRight,center"));
  EXPECT_EQ(labels.join(','), QStringLiteral("Top Left,Top Right,Bottom Left,Bottom Right,Center"));
  model->applyWorkflowShortcut(ID::watermarkText);
  const int depth = undoDepth(*model);
  presenter.chooseAnchor(QStringLiteral("center"));
  EXPECT_EQ(model->watermarkStyle().anchor, WatermarkAnchor::center);
  presenter.chooseAnchor(QStringLiteral("Center"));  // keys are exact
  presenter.chooseAnchor(QStringLiteral("center"));  // the same again records nothing
  EXPECT_EQ(undoDepth(*model), depth + 1);
}

TEST_F(WatermarkInspectorWorkspaceTest, TheWidthStopsAtEightPerCent) {
  model->applyWorkflowShortcut(ID::watermarkText);
  model->setWatermarkWidthFraction(0.1);
  model->setWatermarkWidthFraction(CompactStepperRules::decremented(presenter.widthFraction(), 0.08, 0.5, 0.02));
  EXPECT_EQ(InspectorNumberText::percentOf(presenter.widthFraction()), "8%");
  EXPECT_FALSE(CompactStepperRules::canDecrement(presenter.widthFraction(), 0.08, 0.5));
}

TEST_F(WatermarkInspectorWorkspaceTest, OffShowsOnlyTheNoticeAndKeepsEveryField) {
  model->applyWorkflowShortcut(ID::watermarkText);
  presenter.editField(QStringLiteral("Acme"));
  model->applyWorkflowShortcut(ID::watermarkOff);
  EXPECT_FALSE(presenter.isEnabled());
  EXPECT_EQ(WatermarkInspectorPresenter::rows(model->watermarkStyle()),
            (std::vector<Row>{Row::header, Row::looks, Row::offNotice}));
  EXPECT_EQ(presenter.fieldText(), QStringLiteral("Acme"));
}

}  // namespace watermark_inspector_presenter_test
}  // namespace zividadaz::app
