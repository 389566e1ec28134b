// A zoom row of the Zoom module: collapsed it is its header card alone (no controls, no running
// animation); opened by segment id it builds its controls, with or without the 0.16 s animation,
// and closing removes them again; a row made while its id is open shows its controls at once. The
// chevron and the switch work without a pointer; a tap on a row's texts opens it, one on its switch
// only turns the segment off; a row of its menu chosen over another row's switch leaves that switch
// alone.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QColor>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "app/design/accessibility/FocusIndication.h"
#include "app/design/accessibility/FocusRing.h"
#include "app/design/color/RivudadiRudozi.h"
#include "app/editor/workspace/EditorViewState.h"
#include "app/editor/workspace/EditorWorkspaceModel.h"
#include "tests/app/design/QmlScene.h"
#include "tests/app/editor/WorkspaceFixture.h"

namespace zividadaz::app {
namespace zoom_segment_row_view_test {

using zividadaz::app::testing::clickCentre;
using zividadaz::app::testing::findDescendant;
using zividadaz::app::testing::QmlScene;
using zividadaz::app::testing::waitFor;
using zividadaz::testing::WorkspaceFixture;

// Three segments in a 10 s take.
EditsDocument threeSegments() {
  EditsDocument edits;
  std::vector<ZoomSegment> segments;
  for (int i = 0; i < 3; ++i) {
    segments.push_back(ZoomSegment::make({.id = Uuid::random(), .startTime = 1.0 + 3 * i, .endTime = 2.5 + 3 * i,
                                          .focus = {0.5, 0.5}, .scale = 1.9, .enabled = true,
                                          .mode = ZoomMode::auto_, .transitionStyle = ZoomTransitionStyle::smooth}));
  }
  edits.timeline.zoomTrack = ZoomTrack::make(std::move(segments));
  return edits;
}

// The Zoom module over three segments, made once `build()` is called (so a test can open rows
// first); `reduceMotion` off runs the expansion animation.
struct ZoomScene {
  explicit ZoomScene(bool reduceMotion) : model(fixture.open({}, threeSegments())) {
    viewState.setWorkspace(model.get());
    scene = std::make_unique<QmlScene>(
        QStringLiteral("Loader { objectName: \"moduleLoader\"; active: false; x: 10; y: 10; width: 332\n"
                       "  sourceComponent: Component { ZoomInspector { objectName: \"module\"; workspace: testWorkspace;"
                       " viewState: testViewState; moduleDescription: \"What the module does.\"; reduceMotion: %1 } } }")
            .arg(reduceMotion ? QStringLiteral("true") : QStringLiteral("false")),
        QSize(352, 760), QStringLiteral("import Zividadaz.Editor"), [this](QQmlEngine& engine) {
          engine.rootContext()->setContextProperty(QStringLiteral("testWorkspace"), model.get());
          engine.rootContext()->setContextProperty(QStringLiteral("testViewState"), &viewState);
        });
  }

  void build() const { scene->item(QStringLiteral("moduleLoader"))->setProperty("active", true); }
  QString id(int index) const { return QString::fromStdString(model->zoomSegments()[index].id.toString()); }
  QQuickItem* row(int number) const { return scene->item(QStringLiteral("zoomRow Move %1").arg(number)); }
  QQuickItem* part(int number, const char* name) const { return findDescendant(row(number), QString::fromLatin1(name)); }
  // The chevron's symbol: it turns with the row's opening.
  double chevronTurn(int number) const { return part(number, "chevron")->childItems().front()->rotation(); }
  bool controlsShown(int number) const {
    return part(number, "startStepper") != nullptr && part(number, "controlsHolder")->isVisible();
  }
  bool closed(int number) const {
    return part(number, "startStepper") == nullptr && !part(number, "controlsHolder")->isVisible();
  }

  WorkspaceFixture fixture;
  std::unique_ptr<EditorWorkspaceModel> model;
  EditorViewState viewState;
  std::unique_ptr<QmlScene> scene;
};

TEST(ZoomSegmentRowViewTest, ARowOpensByIdAndClosesBackToItsHeaderWithAndWithoutAnimation) {
  for (const bool reduceMotion : {true, false}) {
    SCOPED_TRACE(reduceMotion ? "reduce motion" : "animated");
    ZoomScene scene(reduceMotion);
    ASSERT_TRUE(scene.scene->errors().isEmpty()) << scene.scene->errors().toStdString();
    scene.build();
    ASSERT_NE(scene.row(3), nullptr);
    const double collapsedHeight = scene.row(2)->height();
    const double headerHeight = scene.part(2, "header")->height();
    for (int number = 1; number <= 3; ++number) EXPECT_TRUE(scene.closed(number)) << number;
    EXPECT_EQ(collapsedHeight, headerHeight);
    EXPECT_EQ(scene.chevronTurn(2), 0);

    scene.viewState.setZoomSegmentExpanded(scene.id(1), true);
    ASSERT_TRUE(scene.controlsShown(2));
    ASSERT_TRUE(waitFor([&] { return scene.chevronTurn(2) == 180; }));
    QQuickItem* stepper = scene.part(2, "startStepper");
    EXPECT_DOUBLE_EQ(scene.row(2)->height(), headerHeight + 8 + stepper->parentItem()->implicitHeight());
    EXPECT_TRUE(scene.closed(1));
    EXPECT_TRUE(scene.closed(3));

    scene.viewState.setZoomSegmentExpanded(scene.id(1), false);
    ASSERT_TRUE(waitFor([&] { return scene.closed(2); }));
    EXPECT_EQ(scene.row(2)->height(), collapsedHeight);
    EXPECT_EQ(scene.chevronTurn(2), 0);

    // Opened and closed again before the animation ends: it ends closed.
    scene.viewState.setZoomSegmentExpanded(scene.id(1), true);
    scene.viewState.setZoomSegmentExpanded(scene.id(1), false);
    ASSERT_TRUE(waitFor([&] { return scene.closed(2); }));
    EXPECT_EQ(scene.row(2)->height(), collapsedHeight);
  }
}

TEST(ZoomSegmentRowViewTest, ARowMadeWhileItsIdIsOpenShowsItsControlsAtOnce) {
  ZoomScene scene(false);
  ASSERT_TRUE(scene.scene->errors().isEmpty()) << scene.scene->errors().toStdString();
  scene.viewState.setZoomSegmentExpanded(scene.id(2), true);
  scene.build();
  ASSERT_NE(scene.row(3), nullptr);
  EXPECT_TRUE(scene.controlsShown(3));
  EXPECT_EQ(scene.chevronTurn(3), 180);
  EXPECT_TRUE(scene.closed(1));
}

TEST(ZoomSegmentRowViewTest, TheChevronAndTheSwitchWorkWithoutAPointer) {
  ZoomScene scene(true);
  ASSERT_TRUE(scene.scene->errors().isEmpty()) << scene.scene->errors().toStdString();
  scene.build();
  ASSERT_NE(scene.row(1), nullptr);

  // The chevron is a button an assistive tool can press.
  QAccessibleInterface* chevron = QAccessible::queryAccessibleInterface(scene.part(1, "chevron"));
  ASSERT_NE(chevron, nullptr);
  ASSERT_NE(chevron->actionInterface(), nullptr);
  EXPECT_EQ(chevron->text(QAccessible::Name), QStringLiteral("Expand"));
  chevron->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_TRUE(scene.viewState.property("expandedZoomSegmentIDs").toStringList().contains(scene.id(0)));
  EXPECT_TRUE(scene.controlsShown(1));
  EXPECT_EQ(chevron->text(QAccessible::Name), QStringLiteral("Collapse"));

  // The switch takes the keyboard as every switch does, with its ring shown: Space, Return and
  // Enter each flip the segment, one undo step each.
  QQuickItem* toggle = scene.part(1, "enabledSwitch");
  QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(toggle);
  ASSERT_NE(spoken, nullptr);
  EXPECT_EQ(spoken->text(QAccessible::Name), QStringLiteral("Enabled"));
  scene.scene->window()->requestActivate();
  toggle->forceActiveFocus(Qt::TabFocusReason);
  ASSERT_TRUE(toggle->hasActiveFocus());
  FocusRing* ring = FocusIndication::ringOf(*scene.scene->window());
  ASSERT_NE(ring, nullptr);
  EXPECT_EQ(ring->target(), toggle);
  bool enabled = true;
  for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter}) {
    SCOPED_TRACE(key);
    QTest::keyClick(scene.scene->window(), key);
    enabled = !enabled;
    EXPECT_EQ(scene.model->zoomSegments()[0].enabled, enabled);
    EXPECT_EQ(toggle->property("checked").toBool(), enabled);
    EXPECT_EQ(toggle, scene.scene->window()->activeFocusItem());
  }
  scene.model->undo();
  EXPECT_TRUE(scene.model->zoomSegments()[0].enabled);
  EXPECT_TRUE(toggle->property("checked").toBool());
}

// A row's header (which holds its texts and chevron) is one Tab stop after the row before it, with
// the focus ring; Space, Return and Enter open and close the row as a tap does.
TEST(ZoomSegmentRowViewTest, TheHeaderIsATabStopThatSpaceAndEnterToggle) {
  ZoomScene scene(true);
  ASSERT_TRUE(scene.scene->errors().isEmpty()) << scene.scene->errors().toStdString();
  scene.build();
  ASSERT_NE(scene.row(2), nullptr);
  QQuickWindow* window = scene.scene->window();
  ASSERT_TRUE(zividadaz::app::testing::activateWindow(window));
  scene.part(1, "enabledSwitch")->forceActiveFocus(Qt::TabFocusReason);
  QTest::keyClick(window, Qt::Key_Tab);
  QQuickItem* header = scene.part(2, "header");
  ASSERT_EQ(window->activeFocusItem(), header);
  const FocusRing* ring = FocusIndication::ringOf(*window);
  ASSERT_NE(ring, nullptr);
  EXPECT_TRUE(ring->isVisible());
  EXPECT_EQ(ring->target(), header);
  QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(header);
  ASSERT_NE(spoken, nullptr);
  EXPECT_EQ(spoken->role(), QAccessible::Button);
  EXPECT_EQ(spoken->text(QAccessible::Name), QStringLiteral("Move 2"));

  bool open = false;
  for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter}) {
    SCOPED_TRACE(key);
    QTest::keyClick(window, key);
    open = !open;
    EXPECT_EQ(scene.viewState.isZoomSegmentExpanded(scene.id(1)), open);
    EXPECT_EQ(window->activeFocusItem(), header);
  }
  EXPECT_TRUE(scene.controlsShown(2));
  EXPECT_TRUE(scene.closed(1));
}

TEST(ZoomSegmentRowViewTest, ATapOnTheTextsOpensTheRowAndATapOnTheSwitchOnlyTurnsItsSegmentOff) {
  ZoomScene scene(true);
  ASSERT_TRUE(scene.scene->errors().isEmpty()) << scene.scene->errors().toStdString();
  scene.build();
  ASSERT_NE(scene.row(2), nullptr);
  scene.scene->grab();  // laid out

  clickCentre(scene.scene->window(), scene.part(2, "enabledSwitch"));
  EXPECT_FALSE(scene.model->zoomSegments()[1].enabled);
  EXPECT_FALSE(scene.viewState.isZoomSegmentExpanded(scene.id(1)));
  EXPECT_TRUE(scene.closed(2));

  clickCentre(scene.scene->window(), scene.part(1, "cardSubtitle"));
  EXPECT_TRUE(scene.viewState.isZoomSegmentExpanded(scene.id(0)));
  EXPECT_TRUE(scene.controlsShown(1));
  EXPECT_TRUE(scene.model->zoomSegments()[0].enabled);

  clickCentre(scene.scene->window(), scene.part(1, "cardTitle"));
  EXPECT_FALSE(scene.viewState.isZoomSegmentExpanded(scene.id(0)));
}

// The header's tap must not reach the open controls: using a chip, a stepper button or the switch
// edits the segment and the row stays open.
TEST(ZoomSegmentRowViewTest, AnOpenRowStaysOpenWhileItsControlsAreUsed) {
  ZoomScene scene(true);
  ASSERT_TRUE(scene.scene->errors().isEmpty()) << scene.scene->errors().toStdString();
  scene.viewState.setZoomSegmentExpanded(scene.id(0), true);
  scene.build();
  ASSERT_TRUE(scene.controlsShown(1));
  scene.scene->grab();  // laid out

  const struct {
    const char* control;
    std::function<bool(const ZoomSegment&)> edited;
  } cases[] = {
      {"choice manual", [](const ZoomSegment& s) { return s.mode == ZoomMode::manual; }},
      {"choice snappy", [](const ZoomSegment& s) { return s.transitionStyle == ZoomTransitionStyle::snappy; }},
      {"increase", [](const ZoomSegment& s) { return s.startTime > 1.0; }},
      {"enabledSwitch", [](const ZoomSegment& s) { return !s.enabled; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.control);
    QQuickItem* control = scene.part(1, c.control);
    ASSERT_NE(control, nullptr);
    scene.scene->grab();
    clickCentre(scene.scene->window(), control);
    EXPECT_TRUE(c.edited(scene.model->zoomSegments()[0]));
    EXPECT_TRUE(scene.viewState.isZoomSegmentExpanded(scene.id(0)));
    EXPECT_TRUE(scene.controlsShown(1));
  }
  // The start stepper is the design system's, its buttons named after what they do.
  QAccessibleInterface* increase = QAccessible::queryAccessibleInterface(scene.part(1, "increase"));
  ASSERT_NE(increase, nullptr);
  EXPECT_EQ(increase->text(QAccessible::Name), QStringLiteral("Increase Start"));
}

// The row's "More" menu opens inside the window although its button sits at the window's right
// edge; "Delete" is drawn in the palette's destructive colour and deletes the segment.
TEST(ZoomSegmentRowViewTest, TheMoreMenuStaysInsideTheWindowAndDeletes) {
  ZoomScene scene(true);
  ASSERT_TRUE(scene.scene->errors().isEmpty()) << scene.scene->errors().toStdString();
  scene.viewState.setZoomSegmentExpanded(scene.id(0), true);
  scene.build();
  ASSERT_TRUE(scene.controlsShown(1));
  scene.scene->grab();
  clickCentre(scene.scene->window(), scene.part(1, "moreButton"));
  QQuickItem* remove = scene.scene->item(QStringLiteral("menuEntry deleteSegment"));
  ASSERT_NE(remove, nullptr);
  ASSERT_TRUE(waitFor([&] { return remove->isVisible(); }));
  const QRectF card = remove->parentItem()->mapRectToScene(
      QRectF(0, 0, remove->parentItem()->width(), remove->parentItem()->height()));
  EXPECT_GE(card.left(), 0);
  EXPECT_LE(card.right(), scene.scene->window()->width());
  EXPECT_LE(card.bottom(), scene.scene->window()->height());
  EXPECT_EQ(findDescendant(remove, QStringLiteral("label"))->property("color").value<QColor>(),
            RivudadiRudozi::shared().danger());

  const std::string deleted = scene.model->zoomSegments()[0].id.toString();
  clickCentre(scene.scene->window(), remove);
  ASSERT_EQ(scene.model->zoomSegments().size(), 2u);
  EXPECT_NE(scene.model->zoomSegments()[0].id.toString(), deleted);
}

// "Start = Playhead" in Move 1's menu, chosen where the row lies over Move 2's switch, moves Move
// 1's start alone: Move 2 stays on, after a click or a double click (whose second click finds the
// menu closed).
TEST(ZoomSegmentRowViewTest, AMenuRowOverAnotherRowsSwitchLeavesThatSwitchAlone) {
  for (const bool twice : {false, true}) {
    SCOPED_TRACE(twice ? "double click" : "click");
    ZoomScene scene(true);
    ASSERT_TRUE(scene.scene->errors().isEmpty()) << scene.scene->errors().toStdString();
    scene.viewState.setZoomSegmentExpanded(scene.id(0), true);
    scene.build();
    ASSERT_TRUE(scene.controlsShown(1));
    scene.model->setPreviewPlayhead(1.4);
    scene.scene->grab();
    clickCentre(scene.scene->window(), scene.part(1, "moreButton"));
    QQuickItem* start = scene.scene->item(QStringLiteral("menuEntry startToPlayhead"));
    ASSERT_NE(start, nullptr);
    ASSERT_TRUE(waitFor([&] { return start->isVisible(); }));
    scene.scene->grab();
    QQuickItem* second = scene.part(2, "enabledSwitch");
    ASSERT_NE(second, nullptr);
    const QRectF row = start->mapRectToScene(QRectF(0, 0, start->width(), start->height()));
    const QRectF under = second->mapRectToScene(QRectF(0, 0, second->width(), second->height()));
    const QRectF both = row.intersected(under).adjusted(1, 1, -1, -1);
    ASSERT_FALSE(both.isEmpty()) << "the menu row does not lie over Move 2's switch";

    if (twice) {
      zividadaz::app::testing::doubleClick(scene.scene->window(), both.center(), std::chrono::milliseconds(200));
    } else {
      QTest::mouseClick(scene.scene->window(), Qt::LeftButton, Qt::NoModifier, both.center().toPoint());
    }
    ASSERT_TRUE(waitFor([&] { return std::abs(scene.model->zoomSegments()[0].startTime - 1.4) < 0.01; }));
    QTest::qWait(50);
    EXPECT_TRUE(scene.model->zoomSegments()[1].enabled);
    EXPECT_TRUE(scene.model->zoomSegments()[0].enabled);
  }
}

}  // namespace zoom_segment_row_view_test
}  // namespace zividadaz::app
