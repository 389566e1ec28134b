// The shell's buttons and the pulse as drawn: glyphs, fading, shadows, what accessibility reads
// and how the pulse follows reduced motion.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <cmath>

#include "app/design/chrome/ChromeShape.h"
#include "app/design/accessibility/MotionPreference.h"
#include "app/design/color/RivudadiRudozi.h"
#include "tests/app/design/QmlScene.h"

namespace zividadaz::app {
namespace shell_buttons_view_test {

using zividadaz::app::testing::QmlScene;
using zividadaz::app::testing::findDescendant;

const QString kImports = QStringLiteral("import Zividadaz.Shell");

QString accessibleText(QQuickItem* item, QAccessible::Text which) {
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(item);
  return face != nullptr ? face->text(which) : QStringLiteral("<none>");
}

class ShellButtonsViewTest : public ::testing::Test {
 protected:
  void TearDown() override {
    RivudadiRudozi::shared().setAppearance(RivudadiRudozi::Light);
    MotionPreference::shared().setReduceMotion(false);
  }
};

TEST_F(ShellButtonsViewTest, TheHeroGlyphFollowsToneAndRecording) {
  QmlScene scene(
      "HeroRecordButton { objectName: \"idle\"; x: 10; y: 10; width: 300; title: \"Cancel\"; subtitle: \"s\";"
      " tone: StudioButtonTone.Secondary }\n"
      "HeroRecordButton { objectName: \"recording\"; x: 10; y: 100; width: 300; title: \"Stop\"; subtitle: \"s\";"
      " tone: StudioButtonTone.Secondary; isRecording: true }\n"
      "HeroRecordButton { objectName: \"cool\"; x: 10; y: 190; width: 300; title: \"Record\"; subtitle: \"s\";"
      " tone: StudioButtonTone.Cool }\n",
      {480, 300}, kImports);
  ASSERT_TRUE(scene.errors().isEmpty()) << scene.errors().toStdString();
  struct Case {
    const char* button;
    bool xmark;
    bool square;
    bool dot;
  };
  const Case cases[] = {{"idle", true, false, false}, {"recording", false, true, false}, {"cool", false, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    QQuickItem* button = scene.item(c.button);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(findDescendant(button, "xmark")->isVisible(), c.xmark);
    EXPECT_EQ(findDescendant(button, "pulsingSquare")->property("active").toBool(), c.square);
    EXPECT_EQ(findDescendant(button, "dot")->isVisible(), c.dot);
  }
  EXPECT_EQ(accessibleText(scene.item("recording"), QAccessible::Name), "Stop");
  EXPECT_EQ(accessibleText(scene.item("recording"), QAccessible::Description), "Recording active");
  EXPECT_EQ(accessibleText(scene.item("idle"), QAccessible::Description), "Ready");

  QSignalSpy clicked(scene.item("cool"), SIGNAL(clicked()));
  zividadaz::app::testing::clickCentre(scene.window(), scene.item("cool"));
  EXPECT_EQ(clicked.count(), 1);
}

TEST_F(ShellButtonsViewTest, ADisabledRecordingHeroFadesLosesItsShadowAndKeepsPulsing) {
  QmlScene scene(
      "HeroRecordButton { objectName: \"enabled\"; x: 20; y: 20; width: 300; title: \"Stop\"; subtitle: \"s\";"
      " tone: StudioButtonTone.Primary; isRecording: true }\n"
      "HeroRecordButton { objectName: \"disabled\"; x: 20; y: 140; width: 300; title: \"Stop\"; subtitle: \"s\";"
      " tone: StudioButtonTone.Primary; isRecording: true; enabled: false }\n",
      {480, 280}, kImports);
  ASSERT_TRUE(scene.errors().isEmpty()) << scene.errors().toStdString();
  QQuickItem* enabled = scene.item("enabled");
  QQuickItem* disabled = scene.item("disabled");
  ASSERT_TRUE(enabled && disabled);
  EXPECT_DOUBLE_EQ(enabled->opacity(), 1);
  EXPECT_DOUBLE_EQ(disabled->opacity(), 0.46);
  auto* disabledChrome = qobject_cast<ChromeShape*>(findDescendant(disabled, "chrome"));
  ASSERT_NE(disabledChrome, nullptr);
  EXPECT_EQ(disabledChrome->shadowColor().alpha(), 0);
  EXPECT_EQ(accessibleText(disabled, QAccessible::Description), "Recording active");
  EXPECT_TRUE(findDescendant(disabled, "pulsingSquare")->property("active").toBool());

  // 6 points below the middle of the bottom edge: in the enabled one's shadow only.
  const QImage image = scene.grab();
  const double dpr = scene.window()->effectiveDevicePixelRatio();
  const QColor backdrop(QmlScene::kBackdrop);
  const QColor underEnabled =
      zividadaz::app::testing::pixelAt(image, enabled->mapToScene({150, enabled->height() + 6}), dpr);
  const QColor underDisabled =
      zividadaz::app::testing::pixelAt(image, disabled->mapToScene({150, disabled->height() + 6}), dpr);
  EXPECT_FALSE(zividadaz::app::testing::closeTo(underEnabled, backdrop, 1)) << underEnabled.name().toStdString();
  EXPECT_TRUE(zividadaz::app::testing::closeTo(underDisabled, backdrop, 1)) << underDisabled.name().toStdString();
}

TEST_F(ShellButtonsViewTest, ThePulseStaysStillUnderReducedMotionAndSwingsOnceAllowed) {
  MotionPreference::shared().setReduceMotion(true);
  QmlScene scene("PulseEffect { objectName: \"pulse\"; x: 40; y: 40; isActive: true\n"
                 "  Rectangle { width: 14; height: 14; color: \"black\" } }\n",
                 {200, 120}, kImports);
  ASSERT_TRUE(scene.errors().isEmpty()) << scene.errors().toStdString();
  QQuickItem* pulse = scene.item("pulse");
  ASSERT_NE(pulse, nullptr);
  QTest::qWait(300);
  EXPECT_DOUBLE_EQ(pulse->scale(), 1);
  EXPECT_DOUBLE_EQ(pulse->opacity(), 1);
  EXPECT_FALSE(pulse->property("isPulsing").toBool());

  // Turning reduced motion off starts the swing on the same item.
  MotionPreference::shared().setReduceMotion(false);
  EXPECT_TRUE(pulse->property("isPulsing").toBool());
  double largest = 1;
  double faintest = 1;
  for (int i = 0; i < 60; ++i) {
    QTest::qWait(20);
    largest = std::max(largest, pulse->scale());
    faintest = std::min(faintest, pulse->opacity());
    EXPECT_LE(pulse->scale(), 1.08 + 1e-9);
    EXPECT_GE(pulse->opacity(), 0.72 - 1e-9);
  }
  EXPECT_GT(largest, 1.03);
  EXPECT_LT(faintest, 0.9);
  EXPECT_EQ(scene.item("pulse"), pulse);

  // Turning it on again stops the swing at once.
  MotionPreference::shared().setReduceMotion(true);
  EXPECT_DOUBLE_EQ(pulse->scale(), 1);
  EXPECT_DOUBLE_EQ(pulse->opacity(), 1);
}

TEST_F(ShellButtonsViewTest, TabSegmentsActionButtonsAndPrimaryButtons) {
  QmlScene scene(
      "Row { x: 10; y: 10; width: 400; spacing: 0\n"
      "  CompactWorkspaceTabButton { objectName: \"record\"; width: 200; iconName: \"record.circle.fill\";"
      " title: \"Record\"; isSelected: true }\n"
      "  CompactWorkspaceTabButton { objectName: \"editor\"; width: 200; iconName: \"slider.horizontal.3\";"
      " title: \"Editor\" } }\n"
      "ShellActionButton { objectName: \"action\"; x: 10; y: 80; title: \"Open\"; iconName: \"photo\"; enabled: false }\n"
      "PrimaryButton { objectName: \"primary\"; x: 10; y: 140; title: \"Export\"; iconName: \"photo\";"
      " tone: StudioButtonTone.Cool }\n",
      {480, 220}, kImports);
  ASSERT_TRUE(scene.errors().isEmpty()) << scene.errors().toStdString();
  QQuickItem* record = scene.item("record");
  QQuickItem* title = findDescendant(record, "title");
  ASSERT_TRUE(record && title);
  // The title sits in the middle of the stretched segment.
  const QPointF titleCentre = title->mapToItem(record, QPointF(title->width() / 2, 0));
  EXPECT_GT(titleCentre.x(), 100);
  EXPECT_LT(titleCentre.x(), 140);
  EXPECT_EQ(accessibleText(record, QAccessible::Description), "Current workspace");
  EXPECT_EQ(accessibleText(scene.item("editor"), QAccessible::Description), "Inactive");
  // White on the light appearance's deep blue, near-black on the dark one's pale blue.
  EXPECT_EQ(title->property("color").value<QColor>(), QColor(Qt::white));
  RivudadiRudozi::shared().setAppearance(RivudadiRudozi::Dark);
  const QColor ink = title->property("color").value<QColor>();
  RivudadiRudozi::shared().setAppearance(RivudadiRudozi::Light);
  EXPECT_EQ(ink.rgb() & 0xFFFFFF, 0U);
  EXPECT_NEAR(ink.alphaF(), 0.84, 0.005);

  // The title is shown whole beside its tile, inside the button.
  QQuickItem* action = scene.item("action");
  QQuickItem* actionTitle = findDescendant(action, "title");
  EXPECT_DOUBLE_EQ(actionTitle->width(), actionTitle->implicitWidth());
  EXPECT_LE(actionTitle->mapToItem(action, QPointF(actionTitle->width(), 0)).x(), action->width() - 10);
  EXPECT_GE(actionTitle->mapToItem(action, QPointF(0, 0)).x(), 10 + 24 + 7);
  EXPECT_DOUBLE_EQ(action->opacity(), 0.45);
  QSignalSpy actionClicked(scene.item("action"), SIGNAL(clicked()));
  zividadaz::app::testing::clickCentre(scene.window(), scene.item("action"));
  EXPECT_EQ(actionClicked.count(), 0);

  QQuickItem* primary = scene.item("primary");
  EXPECT_EQ(findDescendant(primary, "toneDot")->property("color").value<QColor>(),
            RivudadiRudozi::shared().accentStrong());
  EXPECT_EQ(accessibleText(primary, QAccessible::Name), "Export");
  QSignalSpy primaryClicked(primary, SIGNAL(clicked()));
  zividadaz::app::testing::clickCentre(scene.window(), primary);
  EXPECT_EQ(primaryClicked.count(), 1);
}

}  // namespace shell_buttons_view_test
}  // namespace zividadaz::app
