// The compact disclosure as built: it asks and the caller decides, the content exists only while
// open and is built afresh each time, and what the header says.
#include <gtest/gtest.h>

#include <QQuickItem>
#include <QTest>

#include "tests/app/design/QmlScene.h"

namespace zividadaz::app {
namespace inspector_compact_disclosure_view_test {

using zividadaz::app::testing::findDescendant;
using zividadaz::app::testing::QmlScene;

const QString kCallerOwned = QStringLiteral(
    "Item { id: caller; objectName: \"caller\"; property bool open: false; property int builds: 0;"
    " property int requests: 0 }\n"
    "InspectorCompactDisclosure { objectName: \"disclosure\"; x: 10; y: 10; width: 320; title: \"Cursor\";"
    " subtitle: \"Size and smoothing\"; badge: \"On\"; expanded: caller.open\n"
    "  onToggleRequested: { caller.requests += 1; caller.open = !caller.open }\n"
    "  content: Component { Rectangle { objectName: \"built\"; implicitHeight: 40; color: \"red\";"
    " Component.onCompleted: caller.builds += 1 } } }\n");

TEST(InspectorCompactDisclosureViewTest, ClickingTwiceReturnsToTheFirstStateAndRebuildsTheContent) {
  QmlScene scene(kCallerOwned);
  ASSERT_TRUE(scene.errors().isEmpty()) << scene.errors().toStdString();
  QQuickItem* disclosure = scene.item("disclosure");
  QObject* caller = scene.item("caller");
  QQuickItem* header = findDescendant(disclosure, "header");
  QQuickItem* chevron = findDescendant(disclosure, "chevron");
  const double collapsedHeight = disclosure->height();
  EXPECT_EQ(disclosure->property("contentItem").value<QQuickItem*>(), nullptr);

  zividadaz::app::testing::clickCentre(scene.window(), header);
  EXPECT_EQ(caller->property("requests").toInt(), 1);
  ASSERT_TRUE(disclosure->property("expanded").toBool());
  QQuickItem* first = disclosure->property("contentItem").value<QQuickItem*>();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(caller->property("builds").toInt(), 1);
  // Full inner width of the panel: 320 less 10 on each side.
  EXPECT_DOUBLE_EQ(first->width(), 300);
  EXPECT_EQ(disclosure->property("accessibleValue").toString(), QStringLiteral("Expanded"));
  // The panel unfolds and fades in with the chevron's turn.
  QQuickItem* panel = findDescendant(disclosure, "panel");
  EXPECT_LT(panel->opacity(), 1);
  EXPECT_LT(disclosure->height(), collapsedHeight + 6 + 40 + 20);
  EXPECT_TRUE(zividadaz::app::testing::waitFor([&] { return chevron->rotation() == 180; }));
  EXPECT_TRUE(zividadaz::app::testing::waitFor([&] { return panel->opacity() == 1; }));
  EXPECT_DOUBLE_EQ(disclosure->height(), collapsedHeight + 6 + 40 + 20);

  // Closing goes the same way back: the panel stays, fading and folding, until it has gone.
  zividadaz::app::testing::clickCentre(scene.window(), header);
  EXPECT_FALSE(disclosure->property("expanded").toBool());
  EXPECT_EQ(disclosure->property("accessibleValue").toString(), QStringLiteral("Collapsed"));
  EXPECT_TRUE(panel->isVisible());
  EXPECT_GT(disclosure->height(), collapsedHeight);
  EXPECT_TRUE(zividadaz::app::testing::waitFor(
      [&] { return disclosure->property("contentItem").value<QQuickItem*>() == nullptr; }));
  EXPECT_FALSE(panel->isVisible());
  EXPECT_DOUBLE_EQ(disclosure->height(), collapsedHeight);
  EXPECT_TRUE(zividadaz::app::testing::waitFor([&] { return chevron->rotation() == 0; }));

  // The caller opens it itself: the content is built anew.
  caller->setProperty("open", true);
  EXPECT_EQ(caller->property("builds").toInt(), 2);
  EXPECT_NE(disclosure->property("contentItem").value<QQuickItem*>(), nullptr);
}

TEST(InspectorCompactDisclosureViewTest, ADisclosureThatIgnoresRequestsStaysAsItIs) {
  QmlScene scene(
      "InspectorCompactDisclosure { objectName: \"disclosure\"; width: 300; title: \"Audio\"; expanded: false;"
      " content: Component { Item { implicitHeight: 20 } } }\n");
  ASSERT_TRUE(scene.errors().isEmpty()) << scene.errors().toStdString();
  QQuickItem* disclosure = scene.item("disclosure");
  zividadaz::app::testing::clickCentre(scene.window(), findDescendant(disclosure, "header"));
  EXPECT_FALSE(disclosure->property("expanded").toBool());
  EXPECT_EQ(disclosure->property("contentItem").value<QQuickItem*>(), nullptr);
}

TEST(InspectorCompactDisclosureViewTest, MadeOpenItShowsItsPanelAtOnceWithTheChevronUp) {
  QmlScene scene(
      "InspectorCompactDisclosure { objectName: \"disclosure\"; width: 300; title: \"Speed\"; subtitle: \"\";"
      " badge: \"\"; expanded: true; content: Component { Item { objectName: \"built\"; implicitHeight: 20 } } }\n");
  ASSERT_TRUE(scene.errors().isEmpty()) << scene.errors().toStdString();
  QQuickItem* disclosure = scene.item("disclosure");
  EXPECT_NE(scene.item("built"), nullptr);
  EXPECT_DOUBLE_EQ(findDescendant(disclosure, "chevron")->rotation(), 180);
  EXPECT_DOUBLE_EQ(findDescendant(disclosure, "panel")->opacity(), 1);
  EXPECT_EQ(disclosure->property("accessibleLabel").toString(), QStringLiteral("Speed"));
  EXPECT_EQ(disclosure->property("accessibleValue").toString(), QStringLiteral("Expanded"));
  EXPECT_EQ(disclosure->property("accessibleHint").toString(), QStringLiteral("Double-tap to toggle"));
  EXPECT_FALSE(findDescendant(disclosure, "badge")->isVisible());
  EXPECT_FALSE(findDescendant(disclosure, "subtitle")->isVisible());
}

TEST(InspectorCompactDisclosureViewTest, ALongTitleIsCutAndTheChevronStaysAtTheRight) {
  QmlScene scene(
      "InspectorCompactDisclosure { objectName: \"disclosure\"; width: 200; badge: \"Custom\";"
      " title: \"A title far too long for a two-hundred point header\" }\n");
  ASSERT_TRUE(scene.errors().isEmpty()) << scene.errors().toStdString();
  QQuickItem* disclosure = scene.item("disclosure");
  QQuickItem* title = findDescendant(disclosure, "title");
  QQuickItem* badge = findDescendant(disclosure, "badge");
  QQuickItem* chevron = findDescendant(disclosure, "chevron");
  EXPECT_TRUE(title->property("truncated").toBool());
  EXPECT_DOUBLE_EQ(chevron->x() + chevron->width(), 200 - 10);
  EXPECT_LE(title->mapToItem(badge->parentItem(), QPointF(title->width(), 0)).x() + 8, badge->x());
  EXPECT_LT(badge->x() + badge->width(), chevron->x());
}

}  // namespace inspector_compact_disclosure_view_test
}  // namespace zividadaz::app
