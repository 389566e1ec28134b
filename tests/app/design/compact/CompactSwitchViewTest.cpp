// The light switch as built: a tap, Space and an assistive tool's toggle flip it and say so once;
// while disabled none of them does; it shows its position to assistive tools.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QQuickItem>
#include <QTest>

#include "tests/app/design/QmlScene.h"

namespace zividadaz::app {
namespace compact_switch_view_test {

using zividadaz::app::testing::QmlScene;

const QString kSwitch = QStringLiteral(
    "CompactSwitch { objectName: \"switch\"; x: 10; y: 10; property int flips: 0;"
    " Accessible.name: \"Enabled\"; onToggled: flips += 1 }\n");

TEST(CompactSwitchViewTest, ATapSpaceAndAnAssistiveToggleEachFlipItOnce) {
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
  toggle->forceActiveFocus();
  ASSERT_TRUE(toggle->hasActiveFocus());
  QTest::keyClick(scene.window(), Qt::Key_Space);
  EXPECT_FALSE(toggle->property("checked").toBool());
  EXPECT_EQ(toggle->property("flips").toInt(), 2);

  ASSERT_NE(spoken->actionInterface(), nullptr);
  spoken->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
  EXPECT_TRUE(toggle->property("checked").toBool());
  EXPECT_EQ(toggle->property("flips").toInt(), 3);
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

}  // namespace compact_switch_view_test
}  // namespace zividadaz::app
