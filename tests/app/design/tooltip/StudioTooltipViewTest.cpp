// Hover help as built: which controls get it, where the bubble goes, that it lets clicks through
// and what assistive technology reads.
#include <gtest/gtest.h>

#include <QQmlContext>
#include <QQmlProperty>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

#include "tests/app/design/QmlScene.h"

namespace zividadaz::app {
namespace studio_tooltip_view_test {

using zividadaz::app::testing::QmlScene;

const QString kControls = QStringLiteral("import QtQuick.Controls.Basic");

QList<QQuickItem*> bubblesIn(QQuickItem* root) {
  QList<QQuickItem*> found;
  if (root == nullptr) return found;
  for (QQuickItem* child : root->childItems()) {
    if (child->objectName() == QLatin1String("tooltipBubble")) found.append(child);
    found.append(bubblesIn(child));
  }
  return found;
}

QObject* helpOf(QQuickItem* control) {
  for (QObject* child : control->children()) {
    if (child->metaObject()->indexOfProperty("shown") >= 0 && child->metaObject()->indexOfMethod("showNow()") >= 0) {
      return child;
    }
  }
  return nullptr;
}

bool shown(QObject* help) {
  return help->property("shown").toBool();
}

TEST(StudioTooltipViewTest, OnlyATextThatIsNotEmptyMakesTheHelpActive) {
  QmlScene scene(
      "Rectangle { objectName: \"none\"; width: 40; height: 20; StudioHelp { } }\n"
      "Rectangle { objectName: \"empty\"; y: 30; width: 40; height: 20; StudioHelp { text: \"\" } }\n"
      "Rectangle { objectName: \"blank\"; y: 60; width: 40; height: 20; StudioHelp { text: \" \" } }\n"
      "Rectangle { objectName: \"words\"; y: 90; width: 40; height: 20; StudioHelp { text: \"Record\" } }\n");
  ASSERT_TRUE(scene.errors().isEmpty()) << scene.errors().toStdString();
  struct Row {
    const char* control;
    bool active;
    QString hint;
  };
  for (const Row& row : {Row{"none", false, {}}, Row{"empty", false, {}}, Row{"blank", true, " "},
                         Row{"words", true, "Record"}}) {
    SCOPED_TRACE(row.control);
    QQuickItem* control = scene.item(QString::fromLatin1(row.control));
    ASSERT_NE(control, nullptr);
    QObject* help = helpOf(control);
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->property("enabled").toBool(), row.active);
    QMetaObject::invokeMethod(help, "showNow");
    EXPECT_EQ(shown(help), row.active);
    EXPECT_EQ(bubblesIn(control).isEmpty(), !row.active);
    EXPECT_EQ(QQmlProperty(control, "Accessible.description", qmlContext(control)).read().toString(), row.hint);
  }
}

TEST(StudioTooltipViewTest, HoveringInAndOutQuicklyShowsNothingAndARestShowsOneBubble) {
  QmlScene scene(
      "StudioTooltipHost { anchors.fill: parent\n"
      "  Rectangle { objectName: \"control\"; x: 200; y: 150; width: 60; height: 24\n"
      "    StudioHelp { text: \"Starts recording\" } } }\n",
      {480, 300});
  ASSERT_TRUE(scene.errors().isEmpty()) << scene.errors().toStdString();
  QQuickItem* control = scene.item("control");
  QObject* help = helpOf(control);
  ASSERT_TRUE(control && help);
  const QPoint inside = control->mapToScene({30, 12}).toPoint();
  // Out again with no wait between: a busy machine cannot stretch a wait past the reveal delay.
  QTest::mouseMove(scene.window(), inside);
  QTest::mouseMove(scene.window(), QPoint(5, 5));
  QTest::qWait(250);
  EXPECT_FALSE(shown(help));
  EXPECT_TRUE(bubblesIn(scene.window()->contentItem()).isEmpty());

  for (int round = 0; round < 2; ++round) {
    QTest::mouseMove(scene.window(), inside + QPoint(round, 0));
    ASSERT_TRUE(zividadaz::app::testing::waitFor([&] { return shown(help); }));
    QTest::mouseMove(scene.window(), QPoint(5, 5));
    ASSERT_TRUE(zividadaz::app::testing::waitFor([&] { return !shown(help); }));
  }
  // The bubble is made once and kept, in the host's layer.
  const QList<QQuickItem*> bubbles = bubblesIn(scene.window()->contentItem());
  ASSERT_EQ(bubbles.size(), 1);
  EXPECT_EQ(bubbles.front()->parentItem(), scene.item("tooltipLayer"));
}

TEST(StudioTooltipViewTest, InAHostTheBubbleIsPlacedWithinItAndLetsClicksThrough) {
  QmlScene scene(
      "StudioTooltipHost { objectName: \"host\"; anchors.fill: parent\n"
      "  MouseArea { objectName: \"under\"; x: 150; y: 20; width: 200; height: 40 }\n"
      "  Rectangle { objectName: \"control\"; x: 440; y: 80; width: 40; height: 24\n"
      "    StudioHelp { text: \"A help text\" } } }\n",
      {500, 300}, kControls);
  ASSERT_TRUE(scene.errors().isEmpty()) << scene.errors().toStdString();
  QQuickItem* control = scene.item("control");
  QQuickItem* under = scene.item("under");
  QObject* help = helpOf(control);
  ASSERT_TRUE(control && under && help);
  QMetaObject::invokeMethod(help, "showNow");
  const QList<QQuickItem*> bubbles = bubblesIn(scene.window()->contentItem());
  ASSERT_EQ(bubbles.size(), 1);
  QQuickItem* bubble = bubbles.front();
  // Room above is 68, so above: y = 80 - height - 12. At the right edge x = 500 - 240 - 12: the
  // bubble is placed as at least 240 wide.
  ASSERT_TRUE(zividadaz::app::testing::waitFor([&] { return bubble->x() == 248; })) << bubble->x();
  EXPECT_DOUBLE_EQ(bubble->y(), 80 - std::max(bubble->height(), 44.0) - 12);
  EXPECT_DOUBLE_EQ(bubble->width(), 204);  // a 40-point control offers less than the least width

  QSignalSpy clicked(under, SIGNAL(clicked(QQuickMouseEvent*)));
  const QRectF overlap = bubble->mapRectToScene(QRectF(0, 0, bubble->width(), bubble->height()))
                             .intersected(under->mapRectToScene(QRectF(0, 0, under->width(), under->height())));
  ASSERT_FALSE(overlap.isEmpty());
  QTest::mouseClick(scene.window(), Qt::LeftButton, Qt::NoModifier, overlap.center().toPoint());
  EXPECT_EQ(clicked.count(), 1);
}

TEST(StudioTooltipViewTest, ABubbleKeepsOffTheItemItKeepsClearAsItKeepsOffItsControl) {
  // A header 30 high right above its control. With the header far enough down the bubble goes
  // above the header; near the top it goes below the control; with no host it sits above the header.
  struct Case {
    const char* name;
    int headerY;
    bool hosted;
    const char* side;
  };
  for (const Case c : {Case{"room above", 120, true, "above"}, Case{"near the top", 20, true, "below"},
                       Case{"no host", 20, false, "above"}}) {
    SCOPED_TRACE(c.name);
    const QString controls = QStringLiteral(
                                 "  Rectangle { id: header; objectName: \"header\"; x: 100; y: %1; width: 360; height: 30 }\n"
                                 "  Rectangle { objectName: \"control\"; x: 100; y: %2; width: 360; height: 40\n"
                                 "    StudioHelp { text: \"Choose one\"; keepClear: header } }\n")
                                 .arg(c.headerY)
                                 .arg(c.headerY + 36);
    QmlScene scene(c.hosted ? QStringLiteral("StudioTooltipHost { anchors.fill: parent\n%1}\n").arg(controls)
                            : QStringLiteral("Item { anchors.fill: parent\n%1}\n").arg(controls),
                   {560, 400});
    ASSERT_TRUE(scene.errors().isEmpty()) << scene.errors().toStdString();
    QQuickItem* control = scene.item("control");
    QQuickItem* header = scene.item("header");
    QObject* help = helpOf(control);
    ASSERT_TRUE(control && header && help);
    QMetaObject::invokeMethod(help, "showNow");
    const QList<QQuickItem*> bubbles = bubblesIn(scene.window()->contentItem());
    ASSERT_EQ(bubbles.size(), 1);
    QQuickItem* bubble = bubbles.front();
    const double height = std::max(bubble->height(), 44.0);
    const double y = QString::fromLatin1(c.side) == QLatin1String("above") ? c.headerY - height - 12
                                                                              : c.headerY + 36 + 40 + 12;
    // Its place, not where the appearing scale has it now.
    const QPointF at = bubble->parentItem()->mapToItem(scene.window()->contentItem(), bubble->position());
    // Hosted, centred on the span of both (x 100 to 460); without a host, leading edges aligned.
    EXPECT_DOUBLE_EQ(at.x(), c.hosted ? 280 - std::max(bubble->width(), 240.0) / 2 : 100);
    EXPECT_DOUBLE_EQ(at.y(), y);
    EXPECT_EQ(helpOf(control)->property("controller").value<QObject*>()->property("side").toInt(),
              QString::fromLatin1(c.side) == QLatin1String("above") ? 0 : 1);
  }
}

// A toolbar button with buttons right under it and beside it: the bubble covers none of them.
TEST(StudioTooltipViewTest, TheBubbleCoversNoOtherControl) {
  QmlScene scene(
      "StudioTooltipHost { objectName: \"host\"; anchors.fill: parent\n"
      "  Button { objectName: \"control\"; x: 500; y: 40; width: 32; height: 32\n"
      "    StudioHelp { text: \"Export the movie\" } }\n"
      "  Button { objectName: \"neighbour\"; x: 540; y: 40; width: 32; height: 32 }\n"
      "  Button { objectName: \"utilities\"; x: 420; y: 84; width: 90; height: 28; text: \"Utilities\" }\n"
      "  Button { objectName: \"detach\"; x: 560; y: 84; width: 28; height: 28 } }\n",
      {683, 384}, kControls);
  ASSERT_TRUE(scene.errors().isEmpty()) << scene.errors().toStdString();
  QQuickItem* control = scene.item("control");
  QObject* help = helpOf(control);
  ASSERT_TRUE(control && help);
  QMetaObject::invokeMethod(help, "showNow");
  const QList<QQuickItem*> bubbles = bubblesIn(scene.window()->contentItem());
  ASSERT_EQ(bubbles.size(), 1);
  QQuickItem* bubble = bubbles.front();
  const auto frameOf = [](QQuickItem* item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); };
  // Its place, not where the appearing scale has it now.
  const QRectF placed(bubble->parentItem()->mapToScene(bubble->position()), bubble->size());
  for (const char* name : {"control", "neighbour", "utilities", "detach"}) {
    EXPECT_FALSE(placed.intersects(frameOf(scene.item(name)))) << name;
  }
}

// A control that moves (a list that changes under it, a view that scrolls) loses its bubble at
// once, as one that goes does.
TEST(StudioTooltipViewTest, AControlThatMovesLosesItsBubble) {
  QmlScene scene(
      "StudioTooltipHost { anchors.fill: parent\n"
      "  Item { objectName: \"list\"; x: 100; y: 100; width: 200; height: 100\n"
      "    Rectangle { objectName: \"kit\"; width: 60; height: 24\n"
      "      StudioHelp { text: \"Apply the kit\" } } } }\n",
      {480, 300});
  ASSERT_TRUE(scene.errors().isEmpty()) << scene.errors().toStdString();
  QQuickItem* kit = scene.item("kit");
  QObject* help = helpOf(kit);
  ASSERT_TRUE(kit && help);
  QMetaObject::invokeMethod(help, "showNow");
  ASSERT_TRUE(shown(help));
  kit->setY(30);
  EXPECT_FALSE(shown(help));

  QMetaObject::invokeMethod(help, "showNow");
  ASSERT_TRUE(shown(help));
  scene.item("list")->setX(140);
  EXPECT_TRUE(zividadaz::app::testing::waitFor([&] { return !shown(help); }));
}

TEST(StudioTooltipViewTest, WithoutAHostTheBubbleSitsAboveTheControl) {
  QmlScene scene(
      "Rectangle { objectName: \"control\"; x: 20; y: 10; width: 40; height: 24\n"
      "  StudioHelp { text: \"A help text\" } }\n");
  ASSERT_TRUE(scene.errors().isEmpty()) << scene.errors().toStdString();
  QQuickItem* control = scene.item("control");
  QObject* help = helpOf(control);
  ASSERT_TRUE(control && help);
  QMetaObject::invokeMethod(help, "showNow");
  const QList<QQuickItem*> bubbles = bubblesIn(control);
  ASSERT_EQ(bubbles.size(), 1);
  QQuickItem* bubble = bubbles.front();
  EXPECT_EQ(bubble->parentItem(), control);
  EXPECT_DOUBLE_EQ(bubble->x(), 0);
  EXPECT_DOUBLE_EQ(bubble->y(), -(std::max(bubble->height(), 44.0) + 12));
}

TEST(StudioTooltipViewTest, AControlThatLeavesLosesItsBubbleAtOnce) {
  QmlScene scene(
      "StudioTooltipHost { anchors.fill: parent\n"
      "  Rectangle { objectName: \"pending\"; x: 100; y: 100; width: 40; height: 24\n"
      "    StudioHelp { text: \"One\" } }\n"
      "  Rectangle { objectName: \"visible\"; x: 300; y: 100; width: 40; height: 24\n"
      "    StudioHelp { text: \"Two\" } } }\n",
      {480, 300});
  ASSERT_TRUE(scene.errors().isEmpty()) << scene.errors().toStdString();
  QQuickItem* pending = scene.item("pending");
  QQuickItem* visible = scene.item("visible");
  ASSERT_TRUE(pending && visible);
  QObject* visibleHelp = helpOf(visible);
  QMetaObject::invokeMethod(visibleHelp, "showNow");
  ASSERT_EQ(bubblesIn(scene.window()->contentItem()).size(), 1);
  QQuickItem* bubble = bubblesIn(scene.window()->contentItem()).front();
  QMetaObject::invokeMethod(helpOf(pending)->property("controller").value<QObject*>(), "setHovered",
                            Q_ARG(bool, true));

  pending->setVisible(false);
  visible->setVisible(false);
  EXPECT_FALSE(shown(visibleHelp));
  EXPECT_FALSE(bubble->isVisible());  // no fade
  QTest::qWait(300);
  EXPECT_EQ(bubblesIn(scene.window()->contentItem()).size(), 1);  // the pending one never came

  delete visible;
  EXPECT_TRUE(bubblesIn(scene.window()->contentItem()).isEmpty());
}

}  // namespace studio_tooltip_view_test
}  // namespace zividadaz::app
