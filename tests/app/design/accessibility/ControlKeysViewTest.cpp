// Which focused controls keep Space from a window's Space command: those a user presses, ticks,
// opens or types into, known by the role they present (hand-made ones included), while enabled
// and shown; a click focuses none of the studio's buttons, chips and switches; Return and Enter
// press a focused button as Space does. A button, switch or chip takes Space and Return only while
// the focus ring shows it: focused any other way, the key goes to its page, and so does the focus
// at a click anywhere; a text field focused by a click still types.
#include "app/design/accessibility/ControlKeys.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

#include <vector>

#include "app/design/accessibility/ButtonReturnKeys.h"
#include "app/design/accessibility/FocusIndication.h"
#include "app/design/accessibility/FocusRing.h"
#include "tests/app/design/QmlScene.h"

namespace zividadaz::app {
namespace control_keys_view_test {

using zividadaz::app::testing::QmlScene;

const QString kControls = QStringLiteral(R"(
Column {
  Button { objectName: "button"; text: "Go" }
  Button { objectName: "disabledButton"; text: "Go"; enabled: false }
  CheckBox { objectName: "checkBox" }
  Switch { objectName: "switch" }
  ComboBox { objectName: "comboBox"; model: ["a", "b"] }
  TextField { objectName: "textField" }
  TabButton { objectName: "tabButton"; text: "Tab" }
  Slider { objectName: "slider" }
  Rectangle { objectName: "madeButton"; width: 20; height: 20; Accessible.role: Accessible.Button }
  Rectangle { objectName: "plainItem"; width: 20; height: 20 }
  Text { objectName: "label"; text: "Label" }
  Button { objectName: "hiddenButton"; text: "Go"; visible: false }
  Item {
    width: 40; height: 40; opacity: 0
    Button { objectName: "buttonInFadedPage"; text: "Go" }
  }
  Item {
    width: 40; height: 40; visible: false
    Rectangle { objectName: "madeButtonInHiddenPage"; width: 20; height: 20; Accessible.role: Accessible.Button }
  }
}
)");

TEST(ControlKeysViewTest, ControlsThatActOnSpaceAreKnownByTheirRole) {
  QmlScene scene(kControls, {300, 500}, QStringLiteral("import QtQuick.Controls"));
  ASSERT_TRUE(scene.errors().isEmpty()) << scene.errors().toStdString();
  const struct {
    const char* name;
    bool takesSpace;
  } cases[] = {{"button", true},     {"disabledButton", false}, {"checkBox", true},   {"switch", true},
               {"comboBox", true},   {"textField", true},       {"tabButton", true},  {"slider", false},
               {"madeButton", true}, {"plainItem", false},      {"label", false},
               // A page faded out or hidden behind another keeps the window's focus item; its
               // controls must not take the keys of the page shown.
               {"hiddenButton", false}, {"buttonInFadedPage", false}, {"madeButtonInHiddenPage", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QQuickItem* item = scene.item(QString::fromLatin1(c.name));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(ControlKeys::takesSpace(item), c.takesSpace);
  }
  EXPECT_FALSE(ControlKeys::takesSpace(nullptr));
  EXPECT_FALSE(ControlKeys::takesSpace(scene.window()->contentItem()));
}

// A click on a studio button, check box or switch leaves the focus where it was
// (Space stays the window's); Tab still stops on each. Text fields and sliders take a click's
// focus.
TEST(ControlKeysViewTest, AClickFocusesOnlyTextFieldsAndSliders) {
  QmlScene scene(QStringLiteral(R"(
Column {
  spacing: 6
  TextField { objectName: "start"; width: 120 }
  StudioButton { objectName: "studioButton"; text: "Go" }
  StudioUtilityButton { objectName: "utilityButton"; text: "Go" }
  StudioCheckBox { objectName: "checkBox"; text: "Tick" }
  StudioSwitch { objectName: "switch" }
  TextField { objectName: "textField"; width: 120 }
  Slider { objectName: "slider"; width: 120 }
}
)"),
                 {300, 420}, QStringLiteral("import QtQuick.Controls"));
  ASSERT_TRUE(scene.errors().isEmpty()) << scene.errors().toStdString();
  QQuickWindow* window = scene.window();
  ASSERT_TRUE(testing::activateWindow(window));
  const struct {
    const char* name;
    bool takesClickFocus;
  } cases[] = {{"studioButton", false}, {"utilityButton", false}, {"checkBox", false},
               {"switch", false},       {"textField", true},      {"slider", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QQuickItem* start = scene.item(QStringLiteral("start"));
    QQuickItem* control = scene.item(QString::fromLatin1(c.name));
    ASSERT_NE(control, nullptr);
    start->forceActiveFocus();
    testing::clickCentre(window, control);
    EXPECT_EQ(control->hasActiveFocus(), c.takesClickFocus);
    if (!c.takesClickFocus) {
      EXPECT_TRUE(start->hasActiveFocus());
      EXPECT_TRUE(control->activeFocusOnTab());
    }
  }
}

// Return and Enter press the focused button, check box or switch as Space does, once per
// press; a text field gets them as before.
TEST(ControlKeysViewTest, ReturnAndEnterPressTheFocusedButton) {
  ButtonReturnKeys returnKeys;
  qGuiApp->installEventFilter(&returnKeys);
  QmlScene scene(QStringLiteral(R"(
Column {
  spacing: 6
  StudioButton { objectName: "studioButton"; text: "Go"; property int presses: 0; onClicked: ++presses }
  Button { objectName: "button"; text: "Go"; property int presses: 0; onClicked: ++presses }
  StudioCheckBox { objectName: "checkBox"; text: "Tick"; property int presses: 0; onClicked: ++presses }
  StudioSwitch { objectName: "switch"; property int presses: 0; onClicked: ++presses }
  Button { objectName: "disabledButton"; enabled: false; text: "Go"; property int presses: 0; onClicked: ++presses }
  TextField {
    objectName: "textField"; width: 120; property int presses: 0
    onAccepted: ++presses
  }
}
)"),
                 {300, 420}, QStringLiteral("import QtQuick.Controls"));
  ASSERT_TRUE(scene.errors().isEmpty()) << scene.errors().toStdString();
  QQuickWindow* window = scene.window();
  ASSERT_TRUE(testing::activateWindow(window));
  const struct {
    const char* name;
    int presses;
    bool toggles;
  } cases[] = {{"studioButton", 1, false}, {"button", 1, false},         {"checkBox", 1, true},
               {"switch", 1, true},        {"disabledButton", 0, false}, {"textField", 1, false}};
  for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (key == Qt::Key_Return ? " Return" : " Enter"));
      QQuickItem* control = scene.item(QString::fromLatin1(c.name));
      ASSERT_NE(control, nullptr);
      control->setProperty("presses", 0);
      control->forceActiveFocus(Qt::TabFocusReason);
      const bool wasChecked = control->property("checked").toBool();
      QTest::keyClick(window, key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
      EXPECT_EQ(control->property("presses").toInt(), c.presses);
      if (c.toggles) {
        EXPECT_NE(control->property("checked").toBool(), wasChecked);
      }
    }
  }
  // With a modifier the key is another command's.
  QQuickItem* button = scene.item(QStringLiteral("button"));
  button->setProperty("presses", 0);
  button->forceActiveFocus(Qt::TabFocusReason);
  QTest::keyClick(window, Qt::Key_Return, Qt::ControlModifier);
  EXPECT_EQ(button->property("presses").toInt(), 0);
  qGuiApp->removeEventFilter(&returnKeys);
}

// Each control counts its presses; the page is the column, which says it is one.
TEST(ControlKeysViewTest, AControlTakesSpaceAndReturnOnlyWhileTheRingShowsIt) {
  ButtonReturnKeys returnKeys;
  qGuiApp->installEventFilter(&returnKeys);
  FocusIndication::install();
  QmlScene scene(QStringLiteral(R"(
Column {
  objectName: "page"
  readonly property bool isFocusPage: true
  spacing: 6
  StudioButton { objectName: "studioButton"; text: "Go"; property int presses: 0; onClicked: ++presses }
  CompactSwitch { objectName: "compactSwitch"; property int presses: 0; onToggled: ++presses }
  InspectorCompactChip { objectName: "chip"; title: "Speed"; property int presses: 0; action: () => ++presses }
  Rectangle { objectName: "empty"; width: 200; height: 40; color: "transparent" }
  TextField { objectName: "field"; width: 120 }
}
)"),
                 {300, 300}, QStringLiteral("import QtQuick.Controls"));
  ASSERT_TRUE(scene.errors().isEmpty()) << scene.errors().toStdString();
  QQuickWindow* window = scene.window();
  ASSERT_TRUE(testing::activateWindow(window));
  QQuickItem* page = scene.item(QStringLiteral("page"));
  const struct {
    const char* name;
    std::vector<Qt::Key> keys;  // those it acts on
  } cases[] = {{"studioButton", {Qt::Key_Space, Qt::Key_Return}},
               {"compactSwitch", {Qt::Key_Space}},
               {"chip", {Qt::Key_Space, Qt::Key_Return}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QQuickItem* control = scene.item(QString::fromLatin1(c.name));
    ASSERT_NE(control, nullptr);
    // The chip's keys are its body's.
    QQuickItem* focusable = control->activeFocusOnTab() ? control : control->childItems().constFirst();
    for (const Qt::Key key : c.keys) {
      control->setProperty("presses", 0);
      page->forceActiveFocus();
      focusable->forceActiveFocus(Qt::OtherFocusReason);
      QTest::keyClick(window, key);
      EXPECT_EQ(control->property("presses").toInt(), 0);
      EXPECT_EQ(window->activeFocusItem(), page);

      focusable->forceActiveFocus(Qt::TabFocusReason);
      QTest::keyClick(window, key);
      EXPECT_EQ(control->property("presses").toInt(), 1);
      EXPECT_TRUE(focusable->hasActiveFocus());
    }
    // A click on nothing takes the focus off it, ring and all.
    testing::clickCentre(window, scene.item(QStringLiteral("empty")));
    EXPECT_EQ(window->activeFocusItem(), page);
    EXPECT_EQ(FocusIndication::ringOf(*window)->target(), nullptr);
  }
  QQuickItem* field = scene.item(QStringLiteral("field"));
  testing::clickCentre(window, field);
  ASSERT_TRUE(field->hasActiveFocus());
  QTest::keyClick(window, Qt::Key_Space);
  EXPECT_EQ(field->property("text").toString(), QStringLiteral(" "));
  qGuiApp->removeEventFilter(&returnKeys);
}

}  // namespace control_keys_view_test
}  // namespace zividadaz::app
