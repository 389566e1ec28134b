// The compact stepper as built: it reports edits and never writes its value, steps land on the
// bounds, presets select on exact equality, and the buttons say what they do.
#include <gtest/gtest.h>

#include <QQuickItem>
#include <QVariantMap>
#include <algorithm>
#include <memory>

#include "app/design/color/RivudadiRudozi.h"
#include "tests/app/design/QmlScene.h"

namespace zividadaz::app {
namespace inspector_compact_stepper_view_test {

using zividadaz::app::testing::findDescendant;
using zividadaz::app::testing::QmlScene;

const QString kTwoDecimals = QStringLiteral("function(v) { return v.toFixed(2) }");

// A stepper whose caller counts every edit and stores it unless `keeps` is false.
QString stepperScene(const QString& attributes, bool keeps, const QString& format) {
  return QStringLiteral(
             "Item { id: caller; objectName: \"caller\"; property real stored: 0; property real edited: -1;"
             " property int edits: 0 }\n"
             "InspectorCompactStepper { objectName: \"stepper\"; x: 10; y: 10; width: 340; title: \"Size\";"
             " subtitle: \"Of the drawn cursor\"; value: caller.stored; format: %3\n"
             "  onValueEdited: function(value) { caller.edits += 1; caller.edited = value;%1 }\n"
             "  %2 }\n")
      .arg(keeps ? QStringLiteral(" caller.stored = value") : QString(), attributes, format);
}

class InspectorCompactStepperViewTest : public ::testing::Test {
 protected:
  void load(const QString& attributes, double stored, bool keeps = true, const QString& format = kTwoDecimals) {
    scene_ = std::make_unique<QmlScene>(stepperScene(attributes, keeps, format), QSize{480, 320});
    ASSERT_TRUE(scene_->errors().isEmpty()) << scene_->errors().toStdString();
    caller_ = scene_->item("caller");
    stepper_ = scene_->item("stepper");
    caller_->setProperty("stored", stored);
  }
  QQuickItem* part(const char* name) const { return findDescendant(stepper_, QString::fromLatin1(name)); }
  void press(const char* name) { zividadaz::app::testing::clickCentre(scene_->window(), part(name)); }
  double stored() const { return caller_->property("stored").toDouble(); }
  QString shown() const { return findDescendant(part("valueBadge"), "value")->property("text").toString(); }

  std::unique_ptr<QmlScene> scene_;
  QObject* caller_ = nullptr;
  QQuickItem* stepper_ = nullptr;
};

TEST_F(InspectorCompactStepperViewTest, StepsLandOnTheBoundsAndDisableThere) {
  load(QStringLiteral("from: 0; to: 1; step: 0.25"), 0.9);
  press("increase");
  EXPECT_EQ(stored(), 1);
  EXPECT_FALSE(part("increase")->isEnabled());
  EXPECT_TRUE(part("decrease")->isEnabled());
  EXPECT_EQ(findDescendant(part("increase"), "symbol")->property("color").value<QColor>(),
            RivudadiRudozi::shared().tertiaryText());
  EXPECT_EQ(findDescendant(part("decrease"), "symbol")->property("color").value<QColor>(),
            RivudadiRudozi::shared().primaryText());
  press("increase");  // disabled: nothing happens
  EXPECT_EQ(caller_->property("edits").toInt(), 1);

  caller_->setProperty("stored", 0.1);
  press("decrease");
  EXPECT_EQ(stored(), 0);
  EXPECT_FALSE(part("decrease")->isEnabled());
  EXPECT_EQ(shown(), QStringLiteral("0.00"));
}

TEST_F(InspectorCompactStepperViewTest, AStoredValueOutsideTheRangeShowsClampedAndStaysUntilTheUserActs) {
  load(QStringLiteral("from: 0; to: 3; step: 0.25"), 5, /*keeps=*/false);
  EXPECT_EQ(shown(), QStringLiteral("3.00"));
  EXPECT_FALSE(part("increase")->isEnabled());
  EXPECT_EQ(stepper_->property("value").toDouble(), 5);
  press("decrease");
  EXPECT_EQ(caller_->property("edited").toDouble(), 2.75);
  // The stepper only asked; the caller kept 5.
  EXPECT_EQ(stored(), 5);
  EXPECT_EQ(stepper_->property("value").toDouble(), 5);
}

TEST_F(InspectorCompactStepperViewTest, EqualBoundsDisableBothButtons) {
  load(QStringLiteral("from: 2; to: 2; step: 1"), 0);
  EXPECT_FALSE(part("increase")->isEnabled());
  EXPECT_FALSE(part("decrease")->isEnabled());
  EXPECT_EQ(shown(), QStringLiteral("2.00"));
}

TEST_F(InspectorCompactStepperViewTest, PresetsSelectOnExactEqualityAndClampWhenChosen) {
  load(QStringLiteral("from: 0; to: 1; step: 0.1; tone: StudioBadgeTone.Accent;"
                      " presets: [{ title: \"Third\", value: 0.3 }, { title: \"Half\", value: 0.5 },"
                      " { title: \"Double\", value: 2 }]"),
       0.1 + 0.2);
  QQuickItem* third = part("preset-Third");
  QQuickItem* half = part("preset-Half");
  QQuickItem* doubled = part("preset-Double");
  ASSERT_TRUE(third && half && doubled);
  EXPECT_FALSE(third->property("isSelected").toBool());
  caller_->setProperty("stored", 0.5);
  EXPECT_TRUE(half->property("isSelected").toBool());
  EXPECT_TRUE(findDescendant(half, "check")->isVisible());
  EXPECT_FALSE(third->property("isSelected").toBool());

  zividadaz::app::testing::clickCentre(scene_->window(), doubled);
  EXPECT_EQ(stored(), 1);
  EXPECT_FALSE(doubled->property("isSelected").toBool());
  // Chips fill their grid cells: 340 points give four columns of 80.5.
  EXPECT_DOUBLE_EQ(third->width(), 80.5);
  EXPECT_DOUBLE_EQ(half->x(), 80.5 + 6);
}

TEST_F(InspectorCompactStepperViewTest, WholeNumbersStepByWholeNumbers) {
  load(QStringLiteral("from: 1; to: 16; step: 1"), 4, true, QStringLiteral("function(v) { return v + \" px\" }"));
  press("increase");
  EXPECT_EQ(stored(), 5);
  EXPECT_EQ(shown(), QStringLiteral("5 px"));
  EXPECT_FALSE(part("presets")->isVisible());
}

TEST_F(InspectorCompactStepperViewTest, TheButtonsAndTheStepperSayWhatTheyAre) {
  load(QStringLiteral("from: 0; to: 1; step: 0.25"), 0.5);
  EXPECT_EQ(part("increase")->property("accessibleLabel").toString(), QStringLiteral("Increase Size"));
  EXPECT_EQ(part("decrease")->property("accessibleLabel").toString(), QStringLiteral("Decrease Size"));
  EXPECT_EQ(stepper_->property("accessibleLabel").toString(), QStringLiteral("Size"));
  EXPECT_EQ(stepper_->property("accessibleValue").toString(), QStringLiteral("0.50"));
  EXPECT_EQ(stepper_->property("accessibleHint").toString(), QStringLiteral("Of the drawn cursor"));
}

TEST_F(InspectorCompactStepperViewTest, TheBadgeAndButtonsSitAtTheRightWithTheTextsLeftOfThem) {
  load(QStringLiteral("from: 0; to: 1; step: 0.25"), 0.5);
  QQuickItem* badge = part("valueBadge");
  QQuickItem* decrease = part("decrease");
  QQuickItem* increase = part("increase");
  // The badge over the two buttons, both flush right; the buttons 4 apart, 6 under the badge.
  EXPECT_DOUBLE_EQ(badge->x() + badge->width(), 340);
  EXPECT_DOUBLE_EQ(increase->x() + increase->width(), 340);
  EXPECT_DOUBLE_EQ(decrease->x() + decrease->width() + 4, increase->x());
  EXPECT_DOUBLE_EQ(increase->y(), badge->height() + 6);
  EXPECT_DOUBLE_EQ(decrease->y(), increase->y());
  // The texts take what is left after the gaps and the wider of badge and buttons.
  const double valueWidth = std::max(badge->width(), 48.0);
  QQuickItem* title = part("title");
  QQuickItem* subtitle = part("subtitle");
  EXPECT_DOUBLE_EQ(title->width(), 340 - 28 - valueWidth);
  EXPECT_DOUBLE_EQ(subtitle->width(), title->width());
  EXPECT_DOUBLE_EQ(subtitle->y(), title->height() + 1.5);
  EXPECT_DOUBLE_EQ(stepper_->implicitHeight(),
                   std::max(subtitle->y() + subtitle->height(), increase->y() + increase->height()));

  // A wider value pushes the texts left; a narrow stepper wraps its subtitle under the title.
  caller_->setProperty("stored", 0.75);
  stepper_->setWidth(120);
  EXPECT_DOUBLE_EQ(title->width(), std::max(0.0, 120 - 28 - std::max(badge->width(), 48.0)));
  EXPECT_GT(subtitle->property("lineCount").toInt(), 1);
  EXPECT_DOUBLE_EQ(stepper_->implicitHeight(),
                   std::max(subtitle->y() + subtitle->height(), increase->y() + increase->height()));
}

TEST_F(InspectorCompactStepperViewTest, PresetChipsAreBuiltOnlyOnceThereArePresets) {
  load(QStringLiteral("from: 0; to: 1; step: 0.1"), 0.5);
  const double bare = stepper_->implicitHeight();
  EXPECT_FALSE(part("presets")->isVisible());
  EXPECT_EQ(part("preset-Half"), nullptr);

  stepper_->setProperty("presets", QVariantList{QVariantMap{{"title", "Half"}, {"value", 0.5}},
                                                QVariantMap{{"title", "Full"}, {"value", 1.0}}});
  QQuickItem* half = part("preset-Half");
  QQuickItem* full = part("preset-Full");
  ASSERT_TRUE(half && full);
  EXPECT_TRUE(part("presets")->isVisible());
  EXPECT_TRUE(half->property("isSelected").toBool());
  // Under the header, 8 apart, and the stepper grows by the grid.
  EXPECT_DOUBLE_EQ(part("presets")->y(), bare + 8);
  EXPECT_DOUBLE_EQ(stepper_->implicitHeight(), bare + 8 + part("presets")->height());
  zividadaz::app::testing::clickCentre(scene_->window(), full);
  EXPECT_EQ(stored(), 1);
  EXPECT_TRUE(full->property("isSelected").toBool());

  // Taken away again: the chips go and the stepper is as high as before.
  stepper_->setProperty("presets", QVariantList{});
  EXPECT_FALSE(part("presets")->isVisible());
  EXPECT_EQ(part("preset-Full"), nullptr);
  EXPECT_DOUBLE_EQ(stepper_->implicitHeight(), bare);
}

}  // namespace inspector_compact_stepper_view_test
}  // namespace zividadaz::app
