// The compact kit from the keyboard: Tab walks its controls in reading order, each stop shows the
// focus ring (and a click does not), Space, Return and Enter press each control (the switch too), and the stepper takes
// Up and Down, keeping the focus when a step reaches a bound.
#include <gtest/gtest.h>

#include <QQuickItem>
#include <QTest>

#include <string>
#include <vector>

#include "app/design/accessibility/FocusIndication.h"
#include "app/design/accessibility/FocusRing.h"
#include "tests/app/design/QmlScene.h"

namespace zividadaz::app {
namespace compact_kit_keyboard_view_test {

using zividadaz::app::testing::findDescendant;
using zividadaz::app::testing::QmlScene;

// One of each component, each counting its presses; the stepper stores what it is given.
const QString kKit = QStringLiteral(R"(
Item { id: caller; objectName: "caller"; property var presses: ({}); property real stored: 2
  function press(name) { const next = Object.assign({}, presses); next[name] = (next[name] || 0) + 1; presses = next }
}
Column {
  x: 12; y: 12; width: 360; spacing: 8
  InspectorCompactRow { objectName: "row"; width: parent.width; title: "Crop"; action: function() { caller.press("row") } }
  InspectorCompactRow { objectName: "plainRow"; width: parent.width; title: "Duration"; value: "12 s" }
  InspectorCompactChip { objectName: "chip"; title: "Soft"; action: function() { caller.press("chip") } }
  InspectorCompactTitleChip { objectName: "titleChip"; title: "Wide"; fillsWidth: false; onActivated: caller.press("titleChip") }
  InspectorCompactDisclosure { objectName: "disclosure"; width: parent.width; title: "More"
    onToggleRequested: caller.press("disclosure") }
  CompactSwitch { objectName: "switch"; onToggled: caller.press("switch") }
  InspectorCompactStepper { objectName: "stepper"; width: parent.width; title: "Size"; from: 0; to: 3; step: 1
    value: caller.stored; format: function(v) { return String(v) }
    onValueEdited: function(value) { caller.stored = value } }
}
)");

class CompactKitKeyboardViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(scene_.errors().isEmpty()) << scene_.errors().toStdString();
    ASSERT_TRUE(zividadaz::app::testing::activateWindow(scene_.window()));
  }
  QQuickItem* focused() const { return scene_.window()->activeFocusItem(); }
  QQuickItem* part(const char* owner, const char* name) const {
    return findDescendant(scene_.item(QString::fromLatin1(owner)), QString::fromLatin1(name));
  }
  int presses(const char* name) const {
    return scene_.item("caller")->property("presses").toMap().value(QString::fromLatin1(name)).toInt();
  }
  double stored() const { return scene_.item("caller")->property("stored").toDouble(); }
  void key(Qt::Key key) { QTest::keyClick(scene_.window(), key); }
  FocusRing* ring() const { return FocusIndication::ringOf(*scene_.window()); }

  QmlScene scene_{kKit, {400, 420}};
};

TEST_F(CompactKitKeyboardViewTest, TabVisitsEachControlInReadingOrderShowingTheRing) {
  // The row without an action is text, not a stop; the chip is its body, the disclosure its header.
  const std::vector<QQuickItem*> stops = {scene_.item("row"),           part("chip", "body"),
                                          scene_.item("titleChip"),     part("disclosure", "header"),
                                          scene_.item("switch"),        part("stepper", "decrease"),
                                          part("stepper", "increase")};
  for (QQuickItem* stop : stops) {
    ASSERT_NE(stop, nullptr);
    const QImage before = scene_.grab();
    key(Qt::Key_Tab);
    EXPECT_EQ(focused(), stop) << (focused() ? focused()->objectName().toStdString() : std::string("none"));
    ASSERT_NE(ring(), nullptr);
    EXPECT_TRUE(ring()->isVisible());
    EXPECT_EQ(ring()->target(), stop);
    // Drawn just outside the control.
    const QRectF bounds = stop->mapRectToScene(QRectF(0, 0, stop->width(), stop->height()));
    EXPECT_DOUBLE_EQ(ring()->x(), bounds.x() - FocusRing::kGap - FocusRing::kWidth);
    EXPECT_NE(scene_.grab(), before);
  }
  key(Qt::Key_Backtab);
  EXPECT_EQ(focused(), stops[5]);
  EXPECT_TRUE(ring()->isVisible());

  // The focus taken by a click (or a program) shows no ring: the ring is for the keyboard only.
  for (const Qt::FocusReason reason : {Qt::MouseFocusReason, Qt::OtherFocusReason}) {
    key(Qt::Key_Tab);
    ASSERT_TRUE(ring()->isVisible());
    scene_.item("row")->forceActiveFocus(reason);
    EXPECT_FALSE(ring()->isVisible());
  }
}

TEST_F(CompactKitKeyboardViewTest, SpaceAndEnterPressEachControl) {
  const std::vector<const char*> names = {"row", "chip", "titleChip", "disclosure", "switch"};
  for (const char* name : names) {
    SCOPED_TRACE(name);
    key(Qt::Key_Tab);
    for (const Qt::Key pressKey : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter}) key(pressKey);
    EXPECT_EQ(presses(name), 3);
  }
  // The stepper's buttons step by one each press: down from 2 to 0, then up.
  key(Qt::Key_Tab);
  key(Qt::Key_Space);
  EXPECT_EQ(stored(), 1);
  key(Qt::Key_Return);
  EXPECT_EQ(stored(), 0);
  // The decrease button, now disabled, hands the focus to the increase button.
  EXPECT_EQ(focused(), part("stepper", "increase"));
  key(Qt::Key_Enter);
  EXPECT_EQ(stored(), 1);
}

TEST_F(CompactKitKeyboardViewTest, TheStepperTakesUpAndDownAndKeepsTheFocusAtABound) {
  scene_.item("caller")->setProperty("stored", 1);
  part("stepper", "increase")->forceActiveFocus(Qt::TabFocusReason);
  key(Qt::Key_Up);
  key(Qt::Key_Up);
  EXPECT_EQ(stored(), 3);
  // At the top the increase button is disabled; the focus went on to decrease.
  EXPECT_FALSE(part("stepper", "increase")->isEnabled());
  EXPECT_EQ(focused(), part("stepper", "decrease"));
  key(Qt::Key_Up);
  EXPECT_EQ(stored(), 3);
  key(Qt::Key_Down);
  EXPECT_EQ(stored(), 2);
  EXPECT_EQ(focused(), part("stepper", "decrease"));
}

}  // namespace compact_kit_keyboard_view_test
}  // namespace zividadaz::app
