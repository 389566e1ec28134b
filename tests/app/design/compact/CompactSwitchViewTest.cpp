// The light switch as built: a tap, Space, Return, Enter and an assistive tool's toggle flip it and
// say so once, a held key only once; while disabled none of them does; it shows its position to assistive tools. With it, how off
// controls (switches, an unchecked box) stand out from their panels.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QQuickItem>
#include <QTest>

#include <algorithm>
#include <cmath>

#include "app/design/accessibility/FocusRing.h"
#include "app/design/color/RivudadiRudozi.h"
#include "tests/app/design/QmlScene.h"

namespace zividadaz::app {
namespace compact_switch_view_test {

using zividadaz::app::testing::QmlScene;

const QString kSwitch = QStringLiteral(
    "CompactSwitch { objectName: \"switch\"; x: 10; y: 10; property int flips: 0;"
    " Accessible.name: \"Enabled\"; onToggled: flips += 1 }\n");

TEST(CompactSwitchViewTest, ATapTheKeysAndAnAssistiveToggleEachFlipItOnce) {
  QmlScene scene(kSwitch);
  ASSERT_TRUE(scene.errors().isEmpty()) << scene.errors().toStdString();
  QQuickItem* toggle = scene.item("switch");
  EXPECT_DOUBLE_EQ(toggle->width(), 34);
  EXPECT_DOUBLE_EQ(toggle->height(), 20);
  QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(toggle);
  ASSERT_NE(spoken, nullptr);
  EXPECT_EQ(spoken->role(), QAccessible::CheckBox);
  EXPECT_EQ(spoken->text(QAccessible::Name), QStringLiteral("Enabled"));
  EXPECT_FALSE(spoken->state().checked);

  zividadaz::app::testing::clickCentre(scene.window(), toggle);
  EXPECT_TRUE(toggle->property("checked").toBool());
  EXPECT_EQ(toggle->property("flips").toInt(), 1);
  EXPECT_TRUE(spoken->state().checked);

  scene.window()->requestActivate();
  toggle->forceActiveFocus(Qt::TabFocusReason);
  ASSERT_TRUE(toggle->hasActiveFocus());
  int flips = 1;
  for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter}) {
    SCOPED_TRACE(key);
    QTest::keyClick(scene.window(), key);
    ++flips;
    EXPECT_EQ(toggle->property("checked").toBool(), flips % 2 == 1);
    EXPECT_EQ(toggle->property("flips").toInt(), flips);
    // Held, the key repeats its press: the switch stays where the first put it.
    QKeyEvent repeat(QEvent::KeyPress, key, Qt::NoModifier, QString(), true);
    QCoreApplication::sendEvent(scene.window(), &repeat);
    EXPECT_EQ(toggle->property("flips").toInt(), flips);
  }

  ASSERT_NE(spoken->actionInterface(), nullptr);
  spoken->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
  EXPECT_EQ(toggle->property("flips").toInt(), flips + 1);
}

TEST(CompactSwitchViewTest, WhileDisabledNothingFlipsIt) {
  QmlScene scene(kSwitch);
  ASSERT_TRUE(scene.errors().isEmpty()) << scene.errors().toStdString();
  QQuickItem* toggle = scene.item("switch");
  toggle->setEnabled(false);
  EXPECT_DOUBLE_EQ(toggle->opacity(), 0.5);

  zividadaz::app::testing::clickCentre(scene.window(), toggle);
  QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(toggle);
  ASSERT_NE(spoken, nullptr);
  ASSERT_NE(spoken->actionInterface(), nullptr);
  spoken->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
  spoken->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_FALSE(toggle->property("checked").toBool());
  EXPECT_EQ(toggle->property("flips").toInt(), 0);
}

// The relative luminance of an opaque colour and the contrast of two, as the accessibility
// guidelines define them.
double luminance(const QColor& colour) {
  const auto linear = [](double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
}

double contrast(const QColor& a, const QColor& b) {
  const double first = luminance(a);
  const double second = luminance(b);
  return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

// Off, the track of both switches and the edge of an unchecked check box stand out at least 3:1
// from any row they sit on, in both appearances: the panels, the elevated and secondary panels and
// the insets over the window.
TEST(CompactSwitchViewTest, OffControlsStandOutThreeToOneFromEveryPanel) {
  QmlScene scene(QStringLiteral("CompactSwitch { objectName: \"compact\" }\n"
                                "StudioSwitch { objectName: \"studio\"; y: 40 }\n"
                                "StudioCheckBox { objectName: \"check\"; y: 80; text: \"Dock\" }\n"));
  ASSERT_TRUE(scene.errors().isEmpty()) << scene.errors().toStdString();
  QQuickItem* box = scene.item("box");
  ASSERT_NE(box, nullptr);
  EXPECT_GE(box->property("border").value<QObject*>()->property("width").toDouble(), 1.0);
  RivudadiRudozi& palette = RivudadiRudozi::shared();
  for (const auto appearance : {RivudadiRudozi::Light, RivudadiRudozi::Dark}) {
    SCOPED_TRACE(appearance == RivudadiRudozi::Light ? "light" : "dark");
    palette.setAppearance(appearance);
    const QColor tracks[] = {scene.item("compact")->property("color").value<QColor>(),
                             scene.item("track")->property("color").value<QColor>(),
                             box->property("border").value<QObject*>()->property("color").value<QColor>()};
    for (const QColor& surface : {palette.panelBackground(), palette.panelElevated(), palette.panelSecondary(),
                                  palette.insetBackground(), palette.workspace()}) {
      const QColor row = zividadaz::app::testing::blendOver(surface, palette.background());
      for (const QColor& track : tracks) {
        SCOPED_TRACE(track.name().toStdString() + " on " + row.name().toStdString());
        EXPECT_GE(contrast(zividadaz::app::testing::blendOver(track, row), row), 3.0);
      }
    }
  }
  palette.setAppearance(RivudadiRudozi::Light);
}

// The focus ring of a check box has the rounded corners of its box, not square ones.
TEST(CompactSwitchViewTest, ACheckBoxsRingFollowsItsRoundedBox) {
  QmlScene scene(QStringLiteral("StudioCheckBox { objectName: \"check\" }\n"));
  ASSERT_TRUE(scene.errors().isEmpty()) << scene.errors().toStdString();
  const double boxRadius = scene.item("box")->property("radius").toDouble();
  EXPECT_GT(boxRadius, 0);
  EXPECT_DOUBLE_EQ(FocusRing::controlRadius(*scene.item("check")), boxRadius);
}

}  // namespace compact_switch_view_test
}  // namespace zividadaz::app
