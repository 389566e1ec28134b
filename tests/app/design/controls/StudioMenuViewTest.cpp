// A popup takes the whole press and release of what is chosen in it: a menu row, or a switch or a
// chip of a popover, chosen by the pointer acts alone, and the switch or chip that lies under it
// in the window sees neither the press nor the release.
#include <gtest/gtest.h>

#include <QQuickItem>
#include <QTest>

#include "tests/app/design/QmlScene.h"

namespace zividadaz::app {
namespace studio_menu_view_test {

using zividadaz::app::testing::QmlScene;
using zividadaz::app::testing::waitFor;

// A switch and a chip in the window, a menu that opens over them and a popover that lies over
// them with a switch and a chip of its own. Every control counts what it did.
const QString kScene = QStringLiteral(R"(
Item {
    anchors.fill: parent
    StudioButton { id: opener; objectName: "opener"; x: 20; y: 10; text: "More" }
    CompactSwitch { objectName: "switchUnder"; x: 20; y: 60; width: 300; height: 24
                    property int presses: 0; onToggled: presses += 1 }
    InspectorCompactChip { objectName: "chipUnder"; x: 20; y: 100; width: 300; fillsWidth: true; title: "Speed"
                           property int presses: 0; action: () => presses += 1 }
    StudioMenu {
        objectName: "menu"
        property int presses: 0
        minimumWidth: 280
        entries: [{ key: "start", text: "Start = Playhead" }, { separator: true },
                  { key: "square", text: "Square 1:1" }, { key: "end", text: "End = Playhead" }]
        onTriggered: key => presses += 1
    }
    Popup {
        objectName: "popover"
        x: 10; y: 50; width: 320; height: 100
        padding: 0
        Column {
            y: 5
            spacing: 8
            CompactSwitch { objectName: "switchAbove"; width: 300; height: 24; property int presses: 0
                            onToggled: presses += 1 }
            InspectorCompactChip { objectName: "chipAbove"; width: 300; fillsWidth: true; title: "Square"
                                   property int presses: 0; action: () => presses += 1 }
        }
    }
}
)");

// The first point, scanning `above` row by row, that also lies inside `under`.
std::optional<QPoint> overlap(const QQuickItem& above, const QQuickItem& under) {
  const QRectF a = above.mapRectToScene(QRectF(0, 0, above.width(), above.height()));
  const QRectF b = under.mapRectToScene(QRectF(0, 0, under.width(), under.height()));
  const QRectF both = a.intersected(b).adjusted(2, 2, -2, -2);
  if (both.isEmpty()) return std::nullopt;
  return both.center().toPoint();
}

int presses(QmlScene& scene, const char* name) {
  QObject* counted = scene.item(QString::fromLatin1(name));
  if (counted == nullptr) counted = scene.window()->findChild<QObject*>(QString::fromLatin1(name));
  return counted == nullptr ? -1 : counted->property("presses").toInt();
}

TEST(StudioMenuViewTest, WhatIsChosenInAPopupActsAloneAndNothingUnderItSeesTheClick) {
  const struct {
    const char* popup;
    const char* chosen;  // the row or control clicked in the popup
    const char* counter;  // what counts the choice
    const char* under;  // what lies beneath
  } cases[] = {
      {"menu", "menuEntry start", "menu", "switchUnder"},
      {"menu", "menuEntry square", "menu", "chipUnder"},
      {"popover", "switchAbove", "switchAbove", "switchUnder"},
      {"popover", "chipAbove", "chipAbove", "chipUnder"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.chosen) + " over " + c.under);
    QmlScene scene(kScene, {480, 240}, QStringLiteral("import QtQuick.Controls"));
    ASSERT_TRUE(scene.errors().isEmpty()) << scene.errors().toStdString();
    QObject* popup = scene.window()->findChild<QObject*>(QString::fromLatin1(c.popup));
    ASSERT_NE(popup, nullptr);
    if (QString::fromLatin1(c.popup) == QLatin1String("menu")) {
      QMetaObject::invokeMethod(popup, "openBelow", Q_ARG(QQuickItem*, scene.item(QStringLiteral("opener"))),
                                Q_ARG(bool, false));
    } else {
      QMetaObject::invokeMethod(popup, "open");
    }
    ASSERT_TRUE(waitFor([&] { return popup->property("opened").toBool(); }));
    scene.grab();  // laid out
    QQuickItem* chosen = scene.item(QString::fromLatin1(c.chosen));
    QQuickItem* under = scene.item(QString::fromLatin1(c.under));
    ASSERT_NE(chosen, nullptr);
    ASSERT_NE(under, nullptr);
    const std::optional<QPoint> at = overlap(*chosen, *under);
    ASSERT_TRUE(at.has_value()) << "the popup does not lie over the control";

    QTest::mouseClick(scene.window(), Qt::LeftButton, Qt::NoModifier, *at);
    QTest::qWait(50);
    EXPECT_EQ(presses(scene, c.counter), 1);
    EXPECT_EQ(presses(scene, c.under), 0);
  }
}

}  // namespace studio_menu_view_test
}  // namespace zividadaz::app
