// A popup takes the whole press and release of what is chosen in it: a menu row, or a switch or a
// chip of a popover, chosen by the pointer acts alone, and the switch or chip that lies under it
// in the window sees neither the press nor the release. A double click whose first click closed a
// popup (a menu row, a popover's control that closes it, a press outside) leaves what lies under
// it alone on the second; so does one whose first closed a window of its own lying over another.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStyleHints>
#include <QTest>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "app/design/color/RivudadiRudozi.h"
#include "tests/app/design/QmlScene.h"
#include "tests/app/design/controls/ServerClicks.h"

namespace zividadaz::app {
namespace studio_menu_view_test {

using zividadaz::app::testing::clickThroughServer;
using zividadaz::app::testing::doubleClick;
using zividadaz::app::testing::findDescendant;
using zividadaz::app::testing::QmlScene;
using zividadaz::app::testing::ServerClick;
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
    InspectorCompactChip { objectName: "chipOutside"; x: 20; y: 190; width: 300; fillsWidth: true; title: "Trim"
                           property int presses: 0; action: () => presses += 1 }
    // A popover; one that closes once a control of it is used, as a choice does.
    Popup {
        id: popover
        objectName: "popover"
        property bool closesOnChoice: false
        x: 10; y: 50; width: 320; height: 100
        padding: 0
        Column {
            y: 5
            spacing: 8
            CompactSwitch { objectName: "switchAbove"; width: 300; height: 24; property int presses: 0
                            onToggled: { presses += 1; if (popover.closesOnChoice) popover.close() } }
            InspectorCompactChip { objectName: "chipAbove"; width: 300; fillsWidth: true; title: "Square"
                                   property int presses: 0
                                   action: () => { presses += 1; if (popover.closesOnChoice) popover.close() } }
        }
    }
    // The Controls menu, as the launcher's display menu is.
    Menu {
        objectName: "controlsMenu"
        x: 10; y: 50; width: 320
        MenuItem { objectName: "controlsMenuItem"; text: "Display 1"; property int presses: 0
                   onTriggered: presses += 1 }
    }
}
)");

// A menu opened over a control whose colour the test sets.
const QString kMenuOverAControl = QStringLiteral(R"(
Item {
    anchors.fill: parent
    StudioButton { id: opener; objectName: "opener"; x: 20; y: 10; text: "More" }
    Rectangle { objectName: "under"; x: 10; y: 40; width: 320; height: 120; color: "white" }
    StudioMenu {
        objectName: "menu"
        minimumWidth: 280
        entries: [{ key: "start", text: "Start" }, { key: "end", text: "End" }]
    }
}
)");

// A menu hides what lies under it: its card shows the same colour over a white control as over a
// black one, in either appearance (a translucent card let a light button under a row of the dark
// appearance show as a pale pill).
TEST(StudioMenuViewTest, NothingUnderAMenuShowsThroughItsCard) {
  for (const auto appearance : {RivudadiRudozi::Light, RivudadiRudozi::Dark}) {
    SCOPED_TRACE(appearance == RivudadiRudozi::Dark ? "dark" : "light");
    RivudadiRudozi::shared().setAppearance(appearance);
    QmlScene scene(kMenuOverAControl);
    ASSERT_TRUE(scene.errors().isEmpty()) << scene.errors().toStdString();
    QObject* menu = scene.window()->findChild<QObject*>(QStringLiteral("menu"));
    ASSERT_NE(menu, nullptr);
    QMetaObject::invokeMethod(menu, "openBelow", Q_ARG(QQuickItem*, scene.item(QStringLiteral("opener"))),
                              Q_ARG(bool, false));
    ASSERT_TRUE(waitFor([menu] { return menu->property("opened").toBool(); }));
    scene.grab();  // laid out
    QQuickItem* row = scene.item(QStringLiteral("menuEntry end"));
    ASSERT_NE(row, nullptr);
    const QColor overWhite = testing::menuRowLook(*scene.window(), *row).ground;
    scene.item(QStringLiteral("under"))->setProperty("color", QColor(Qt::black));
    const QColor overBlack = testing::menuRowLook(*scene.window(), *row).ground;
    EXPECT_TRUE(testing::closeTo(overWhite, overBlack, 1))
        << overWhite.name().toStdString() << " over white, " << overBlack.name().toStdString() << " over black";
  }
  RivudadiRudozi::shared().setAppearance(RivudadiRudozi::Light);
}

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

enum class Choice { keepsOpen, closes };

// A fresh scene with one of its popups open (the menu below the opener, any other where it
// stands), and the point where `clicked` lies over `under`; none, with a test failure, when the
// popup does not open or the two do not overlap.
struct OpenScene {
  OpenScene(const char* popupName, const char* clicked, const char* under, Choice choice = Choice::keepsOpen) {
    if (!scene.errors().isEmpty()) {
      ADD_FAILURE() << scene.errors().toStdString();
      return;
    }
    popup = scene.window()->findChild<QObject*>(QString::fromLatin1(popupName));
    if (popup == nullptr) {
      ADD_FAILURE() << "no popup " << popupName;
      return;
    }
    popup->setProperty("closesOnChoice", choice == Choice::closes);
    if (popup->objectName() == QLatin1String("menu")) {
      QMetaObject::invokeMethod(popup, "openBelow", Q_ARG(QQuickItem*, scene.item(QStringLiteral("opener"))),
                                Q_ARG(bool, false));
    } else {
      QMetaObject::invokeMethod(popup, "open");
    }
    if (!waitFor([this] { return popup->property("opened").toBool(); })) {
      ADD_FAILURE() << popupName << " does not open";
      return;
    }
    scene.grab();  // laid out
    QQuickItem* above = scene.item(QString::fromLatin1(clicked));
    QQuickItem* below = scene.item(QString::fromLatin1(under));
    if (above != nullptr && below != nullptr) at = overlap(*above, *below);
    if (!at) ADD_FAILURE() << clicked << " does not lie over " << under;
  }

  QmlScene scene{kScene, {480, 240}, QStringLiteral("import QtQuick.Controls")};
  QObject* popup = nullptr;
  std::optional<QPoint> at;
};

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
    OpenScene open(c.popup, c.chosen, c.under);
    ASSERT_TRUE(open.at.has_value());
    QTest::mouseClick(open.scene.window(), Qt::LeftButton, Qt::NoModifier, *open.at);
    QTest::qWait(50);
    EXPECT_EQ(presses(open.scene, c.counter), 1);
    EXPECT_EQ(presses(open.scene, c.under), 0);
  }
}

TEST(StudioMenuViewTest, TheSecondClickOfADoubleClickThatClosedAPopupLeavesWhatLiesUnderItAlone) {
  const struct {
    const char* popup;
    const char* clicked;  // a row or control of the popup, or what lies outside it
    const char* counter;  // what counts the first click
    const char* under;  // what lies beneath, which no second click may reach
    Choice choice;
  } cases[] = {
      {"menu", "menuEntry start", "menu", "switchUnder", Choice::closes},
      {"menu", "menuEntry square", "menu", "chipUnder", Choice::closes},
      {"popover", "switchAbove", "switchAbove", "switchUnder", Choice::closes},
      {"popover", "chipAbove", "chipAbove", "chipUnder", Choice::closes},
      {"controlsMenu", "controlsMenuItem", "controlsMenuItem", "switchUnder", Choice::closes},
      // Pressed outside, a popover closes and the press goes on to what is there: the first click
      // is the chip's, the second nobody's.
      {"popover", "chipOutside", "chipOutside", "chipOutside", Choice::keepsOpen},
  };
  // A hand's double clicks are 100 to 300 ms apart; Qt's test input gives both at one time.
  using std::chrono::milliseconds;
  const bool throughServer = QGuiApplication::platformName() == QLatin1String("xcb");
  const std::vector<milliseconds> gaps =
      throughServer ? std::vector<milliseconds>{milliseconds(100), milliseconds(300)} : std::vector{milliseconds(0)};
  for (const auto& c : cases) {
    for (const milliseconds gap : gaps) {
      SCOPED_TRACE(std::string(c.clicked) + " over " + c.under + ", " + std::to_string(gap.count()) + " ms apart");
      OpenScene open(c.popup, c.clicked, c.under, c.choice);
      ASSERT_TRUE(open.at.has_value());
      doubleClick(open.scene.window(), *open.at, gap);
      ASSERT_TRUE(waitFor([&] { return !open.popup->property("visible").toBool(); })) << "the popup stays open";
      QTest::qWait(50);
      EXPECT_EQ(presses(open.scene, c.counter), 1);
      if (std::string(c.under) != c.counter) {
        EXPECT_EQ(presses(open.scene, c.under), 0);
      }
    }
  }
}

// Clicks that are not one double click each act: two clicks further apart than a double click,
// or a double click on a popover's switch that leaves the popover open.
TEST(StudioMenuViewTest, ClicksThatAreNotADoubleClickOverAClosedPopupEachAct) {
  {
    OpenScene open("popover", "switchAbove", "switchUnder");
    ASSERT_TRUE(open.at.has_value());
    doubleClick(open.scene.window(), *open.at, std::chrono::milliseconds(150));
    EXPECT_EQ(presses(open.scene, "switchAbove"), 2);
    EXPECT_EQ(presses(open.scene, "switchUnder"), 0);
  }
  OpenScene open("menu", "menuEntry start", "switchUnder");
  ASSERT_TRUE(open.at.has_value());
  // Qt's test clicks lie a double-click time apart.
  QTest::mouseClick(open.scene.window(), Qt::LeftButton, Qt::NoModifier, *open.at);
  QTest::mouseClick(open.scene.window(), Qt::LeftButton, Qt::NoModifier, *open.at);
  EXPECT_EQ(presses(open.scene, "menu"), 1);
  EXPECT_EQ(presses(open.scene, "switchUnder"), 1);
}

// A sheet in a window of its own, closed by its button, over a switch of the window behind it.
const QString kSheetScene = QStringLiteral(R"(
CompactSwitch { objectName: "switchUnder"; x: 20; y: 60; width: 300; height: 24
                property int presses: 0; onToggled: presses += 1 }
Window {
    id: sheet
    objectName: "sheet"
    width: 200; height: 80
    StudioButton { objectName: "done"; x: 20; y: 20; text: "Done"; property int presses: 0
                   onClicked: { presses += 1; sheet.close() } }
}
)");

// Clicks through the server on the sheet's button where it lies over the switch: a click that
// closes the sheet, and what follows it within and beyond a double click.
TEST(StudioMenuViewTest, TheSecondClickOfADoubleClickThatClosedAWindowLeavesTheWindowUnderItAlone) {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) {
    GTEST_SKIP() << "needs the test desktop's X server: only there do windows lie over each other";
  }
  using std::chrono::milliseconds;
  const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
  const int away = QGuiApplication::styleHints()->mouseDoubleClickDistance() + 4;
  const struct {
    const char* name;
    std::vector<ServerClick> clicks;
    int underPresses;  // how often the switch beneath acts
  } cases[] = {
      {"double click 100 ms apart", {{{}, milliseconds(0)}, {{}, milliseconds(100)}}, 0},
      {"double click 300 ms apart", {{{}, milliseconds(0)}, {{}, milliseconds(300)}}, 0},
      {"a third quick click", {{{}, milliseconds(0)}, {{}, milliseconds(150)}, {{}, milliseconds(150)}}, 1},
      {"a click after the double-click time", {{{}, milliseconds(0)}, {{}, milliseconds(interval + 100)}}, 1},
      {"a quick click away from the first", {{{}, milliseconds(0)}, {{away, 0}, milliseconds(150)}}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QmlScene scene(kSheetScene, {480, 240});
    ASSERT_TRUE(scene.errors().isEmpty()) << scene.errors().toStdString();
    auto* sheet = scene.window()->findChild<QQuickWindow*>(QStringLiteral("sheet"));
    ASSERT_NE(sheet, nullptr);
    sheet->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet));
    QQuickItem* done = findDescendant(sheet->contentItem(), QStringLiteral("done"));
    QQuickItem* under = scene.item(QStringLiteral("switchUnder"));
    ASSERT_NE(done, nullptr);
    ASSERT_NE(under, nullptr);
    // The sheet moved so that its button's centre lies over the switch, left of the switch's
    // centre so that a click moved right still meets it.
    const QPoint target = scene.window()->mapToGlobal(under->mapToScene(QPointF(under->width() / 3, under->height() / 2)))
                              .toPoint();
    const QPoint button = sheet->mapToGlobal(done->mapToScene(QPointF(done->width() / 2, done->height() / 2))).toPoint();
    const QPoint moved = sheet->position() + (target - button);
    sheet->setPosition(moved);
    ASSERT_TRUE(waitFor([&] { return sheet->position() == moved; }));
    clickThroughServer(target, c.clicks);
    ASSERT_TRUE(waitFor([&] { return !sheet->isVisible(); })) << "the sheet stays open";
    EXPECT_EQ(done->property("presses").toInt(), 1);
    EXPECT_EQ(under->property("presses").toInt(), c.underPresses);
  }
}

}  // namespace studio_menu_view_test
}  // namespace zividadaz::app
