// The editor stepper's step buttons: a click or, with the focus, Space, Enter or Return steps; at a
// bound the button is dimmed and ignores both; each is a button named by its symbol.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QQuickItem>
#include <QTest>

#include "tests/app/design/QmlScene.h"

namespace zividadaz::app {
namespace inspector_stepper_control_view_test {

using zividadaz::app::testing::clickCentre;
using zividadaz::app::testing::QmlScene;

struct StepperScene {
  StepperScene()
      : scene(QStringLiteral(R"(
InspectorStepperControl {
  objectName: "stepper"; x: 10; y: 10; width: 300
  title: "Width"; subtitle: "Shrink or widen the kept area."
  property int writes: 0
  value: 0.5; from: 0; to: 1; step: 0.25
  format: v => v.toFixed(2)
  onValueEdited: v => { writes += 1; value = v }
}
)"),
              {340, 120}, QStringLiteral("import Zividadaz.Editor")) {}

  QQuickItem* item(const char* name) { return scene.item(QString::fromLatin1(name)); }
  double value() { return item("stepper")->property("value").toDouble(); }
  int writes() { return item("stepper")->property("writes").toInt(); }

  QmlScene scene;
};

TEST(InspectorStepperControlViewTest, ClicksAndKeysStepUntilTheBoundWhereTheButtonIsDimmedAndDeaf) {
  StepperScene s;
  ASSERT_TRUE(s.scene.errors().isEmpty()) << s.scene.errors().toStdString();
  QQuickItem* increase = s.item("incrementButton");
  QQuickItem* decrease = s.item("decrementButton");
  clickCentre(s.scene.window(), increase);
  EXPECT_EQ(s.value(), 0.75);

  increase->forceActiveFocus(Qt::TabFocusReason);
  ASSERT_TRUE(increase->hasActiveFocus());
  QTest::keyClick(s.scene.window(), Qt::Key_Space);
  EXPECT_EQ(s.value(), 1);
  EXPECT_FALSE(increase->isEnabled());
  EXPECT_DOUBLE_EQ(increase->opacity(), 0.4);
  EXPECT_DOUBLE_EQ(decrease->opacity(), 1);
  clickCentre(s.scene.window(), increase);
  QTest::keyClick(s.scene.window(), Qt::Key_Space);
  EXPECT_EQ(s.writes(), 2);

  decrease->forceActiveFocus(Qt::TabFocusReason);
  for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) QTest::keyClick(s.scene.window(), key);
  EXPECT_EQ(s.value(), 0.25);
  // Other keys are left to the items around.
  QTest::keyClick(s.scene.window(), Qt::Key_A);
  EXPECT_EQ(s.writes(), 5);
}

TEST(InspectorStepperControlViewTest, EachButtonIsAButtonNamedByItsSymbolThatPressesWhenEnabled) {
  StepperScene s;
  ASSERT_TRUE(s.scene.errors().isEmpty()) << s.scene.errors().toStdString();
  s.item("stepper")->setProperty("value", 0);
  struct Case {
    const char* button;
    const char* name;
    double after;
  };
  for (const Case& c : {Case{"decrementButton", "minus", 0}, Case{"incrementButton", "plus", 0.25}}) {
    QAccessibleInterface* button = QAccessible::queryAccessibleInterface(s.item(c.button));
    ASSERT_NE(button, nullptr) << c.button;
    EXPECT_EQ(button->role(), QAccessible::Button);
    EXPECT_EQ(button->text(QAccessible::Name), QString::fromLatin1(c.name));
    QAccessibleActionInterface* actions = button->actionInterface();
    ASSERT_NE(actions, nullptr);
    actions->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(s.value(), c.after) << c.button;
  }
  // The decrease button was disabled at 0: its press did nothing.
  EXPECT_EQ(s.writes(), 1);
}

}  // namespace inspector_stepper_control_view_test
}  // namespace zividadaz::app
