// The main window from the keyboard, as a new user meets it after start-up: each Tab press moves
// the focus to a control a user can act on, the window's picture changes with it (the focus ring
// shows where it went), and Backtab walks back.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QImage>
#include <QQuickItem>
#include <QTest>

#include <memory>
#include <set>
#include <string>

#include "app/design/accessibility/FocusIndication.h"
#include "app/design/accessibility/FocusRing.h"
#include "app/design/accessibility/MotionPreference.h"
#include "tests/app/design/QmlScene.h"
#include "tests/app/shell/RecorderRootRig.h"
#include "tests/app/shell/ShellRootFixture.h"

namespace zividadaz::app {
namespace keyboard_focus_walk_view_test {

using ::zividadaz::testing::RecorderRootRig;
using ::zividadaz::testing::RecorderRootWindow;
using ::zividadaz::testing::Shell;

std::string describe(QQuickItem* item) {
  if (item == nullptr) return "nothing";
  return item->objectName().toStdString() + " (" + item->metaObject()->className() + ")";
}

// Whether a user can act on the item: an enabled, shown control of a role that takes input.
bool isActionable(QQuickItem* item) {
  if (item == nullptr || !item->isVisible() || !item->isEnabled()) return false;
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(item);
  if (accessible == nullptr) return false;
  static const std::set<QAccessible::Role> kRoles = {
      QAccessible::Button,   QAccessible::CheckBox, QAccessible::RadioButton, QAccessible::EditableText,
      QAccessible::ComboBox, QAccessible::Slider,   QAccessible::SpinBox,     QAccessible::PageTab};
  return kRoles.contains(accessible->role());
}

class KeyboardFocusWalkViewTest : public ::testing::Test {
 protected:
  void SetUp() override { MotionPreference::shared().setReduceMotion(true); }
  void TearDown() override { MotionPreference::shared().setReduceMotion(false); }

  RecorderRootRig rig;
};

TEST_F(KeyboardFocusWalkViewTest, TenTabPressesAfterStartUpEachShowTheFocusOnAControl) {
  ASSERT_TRUE(rig.start());
  RecorderRootWindow shown(rig);
  ASSERT_NE(shown.window, nullptr) << shown.errors.toStdString();
  QQuickWindow& window = *shown.window;
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  ASSERT_TRUE(zividadaz::app::testing::activateWindow(&window));
  rig.settle();

  std::vector<QQuickItem*> stops;
  QImage before = window.grabWindow();
  for (int press = 0; press < 10; ++press) {
    SCOPED_TRACE(press);
    QTest::keyClick(&window, Qt::Key_Tab);
    rig.settle();
    QQuickItem* focused = window.activeFocusItem();
    EXPECT_TRUE(isActionable(focused)) << describe(focused);
    const FocusRing* ring = FocusIndication::ringOf(window);
    ASSERT_NE(ring, nullptr);
    EXPECT_TRUE(ring->isVisible());
    EXPECT_EQ(ring->target(), focused);
    const QImage after = window.grabWindow();
    EXPECT_NE(after, before) << "no change after Tab onto " << describe(focused);
    before = after;
    stops.push_back(focused);
  }
  // Ten different stops, and Backtab goes back the same way.
  EXPECT_EQ(std::set<QQuickItem*>(stops.begin(), stops.end()).size(), stops.size());
  QTest::keyClick(&window, Qt::Key_Backtab);
  EXPECT_EQ(window.activeFocusItem(), stops[8]);
}

// The whole settings window, once round: every stop is a control, shown with the ring, until the
// focus comes back to the first.
TEST_F(KeyboardFocusWalkViewTest, EveryStopOfTheSettingsWindowIsAFocusedControl) {
  Shell shell;
  QQuickWindow& window = shell.openSettings();
  ASSERT_TRUE(zividadaz::app::testing::activateWindow(&window));
  std::vector<QQuickItem*> stops;
  for (int press = 0; press < 200; ++press) {
    QTest::keyClick(&window, Qt::Key_Tab);
    QQuickItem* focused = window.activeFocusItem();
    if (!stops.empty() && focused == stops.front()) break;
    SCOPED_TRACE(describe(focused));
    EXPECT_TRUE(isActionable(focused));
    const FocusRing* ring = FocusIndication::ringOf(window);
    ASSERT_NE(ring, nullptr);
    EXPECT_TRUE(ring->isVisible());
    EXPECT_EQ(ring->target(), focused);
    stops.push_back(focused);
  }
  EXPECT_GT(stops.size(), 5U);
  EXPECT_EQ(std::set<QQuickItem*>(stops.begin(), stops.end()).size(), stops.size());
}

// The reference sheet the settings open closes on Escape, as its Done button does.
TEST_F(KeyboardFocusWalkViewTest, EscapeClosesTheSettingsShortcutReference) {
  Shell shell;
  QQuickWindow& settings = shell.openSettings();
  auto* reference = settings.findChild<QQuickWindow*>(QStringLiteral("shortcut-reference"));
  ASSERT_NE(reference, nullptr);
  reference->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(reference));
  ASSERT_TRUE(zividadaz::app::testing::activateWindow(reference));
  QTest::keyClick(reference, Qt::Key_Escape);
  EXPECT_TRUE(zividadaz::app::testing::waitFor([&] { return !reference->isVisible(); }));
}

}  // namespace keyboard_focus_walk_view_test
}  // namespace zividadaz::app
