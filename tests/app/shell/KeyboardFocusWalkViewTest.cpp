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

// Whether the item, with its focus ring, lies between the top and the bottom of the shown part of
// the vertical scroll view `view` (a ScrollView, whose flickable is its content item).
::testing::AssertionResult shownInside(QQuickItem* view, QQuickItem* item) {
  auto* viewport = view->property("contentItem").value<QQuickItem*>();
  if (viewport == nullptr) return ::testing::AssertionFailure() << "no viewport";
  const double ring = FocusRing::kGap + FocusRing::kWidth;
  const QRectF frame = item->mapRectToItem(viewport, QRectF(0, 0, item->width(), item->height())).adjusted(0, -ring, 0, ring);
  const QRectF shown(0, 0, viewport->width(), viewport->height());
  if (frame.top() >= shown.top() && frame.bottom() <= shown.bottom()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << describe(item) << " at y " << frame.top() << "..." << frame.bottom()
                                       << " outside 0..." << shown.height();
}

bool isInside(QQuickItem* item, QQuickItem* ancestor) {
  for (QQuickItem* up = item; up != nullptr; up = up->parentItem()) {
    if (up == ancestor) return true;
  }
  return false;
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

// Every stop the keyboard reaches is scrolled into sight, going down and coming back up: in the
// Record tab of a short main window (its record controls kept in sight at the bottom) and in the
// settings window at its own size.
TEST_F(KeyboardFocusWalkViewTest, EachFocusedControlIsScrolledIntoView) {
  ASSERT_TRUE(rig.start());
  RecorderRootWindow shown(rig);
  ASSERT_NE(shown.window, nullptr) << shown.errors.toStdString();
  Shell shell;
  QQuickWindow& settings = shell.openSettings();
  struct Walk {
    const char* name;
    QQuickWindow* window;
    QQuickItem* view;
  };
  shown.window->resize(1080, 460);
  shown.window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(shown.window.get()));
  const Walk walks[] = {
      {"record tab", shown.window.get(), shown.item(QStringLiteral("recordTab"))},
      {"settings", &settings,
       zividadaz::app::testing::findDescendant(settings.contentItem(), QStringLiteral("settings-scroll-layout-v2"))},
  };
  for (const Walk& walk : walks) {
    SCOPED_TRACE(walk.name);
    ASSERT_NE(walk.view, nullptr);
    ASSERT_TRUE(zividadaz::app::testing::activateWindow(walk.window));
    rig.settle();
    auto* viewport = walk.view->property("contentItem").value<QQuickItem*>();
    ASSERT_NE(viewport, nullptr);
    // Its content is taller than it, or the walk proves nothing.
    ASSERT_GT(viewport->property("contentHeight").toDouble(), viewport->height() + 100);
    int inside = 0;
    bool scrolled = false;
    for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab}) {
      QQuickItem* first = nullptr;
      for (int press = 0; press < 80; ++press) {
        QTest::keyClick(walk.window, key);
        QQuickItem* focused = walk.window->activeFocusItem();
        if (focused == nullptr || focused == first) break;
        if (first == nullptr) first = focused;
        if (!isInside(focused, viewport)) continue;
        ++inside;
        scrolled = scrolled || viewport->property("contentY").toDouble() > 0;
        EXPECT_TRUE(shownInside(walk.view, focused));
        // Nor is it hidden under the record controls kept in sight at the bottom.
        QQuickItem* dock = zividadaz::app::testing::findDescendant(walk.view, QStringLiteral("recordControlsDock"));
        QQuickItem* tab = dock;
        while (tab != nullptr && !tab->property("controlsLift").isValid()) tab = tab->parentItem();
        if (tab != nullptr && tab->property("controlsLift").toDouble() < 0 && !isInside(focused, dock)) {
          const double dockTop = dock->mapToItem(viewport, QPointF(0, 0)).y();
          EXPECT_LE(focused->mapToItem(viewport, QPointF(0, focused->height())).y(), dockTop) << describe(focused);
        }
      }
    }
    EXPECT_GT(inside, 10);
    EXPECT_TRUE(scrolled);
  }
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
