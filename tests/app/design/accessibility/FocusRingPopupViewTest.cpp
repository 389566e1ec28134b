// The window's focus ring and the popups floating over the window (menus, popovers, sheets): on a
// control inside a popup it is drawn over that popup; on a control under a popup it stays under
// it, and a control it cannot be seen on takes no Space.
#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include "app/design/accessibility/FocusIndication.h"
#include "app/design/accessibility/FocusRing.h"
#include "app/design/accessibility/PageFocus.h"
#include "app/design/color/RivudadiRudozi.h"
#include "tests/app/design/QmlScene.h"

namespace zividadaz::app {
namespace focus_ring_popup_view_test {

using zividadaz::app::testing::activateWindow;
using zividadaz::app::testing::closeTo;
using zividadaz::app::testing::pixelAt;
using zividadaz::app::testing::QmlScene;
using zividadaz::app::testing::waitFor;

constexpr const char* kPanel = "#204060";

// A button on the window; a popover holding a button; a modal sheet and a popover that takes no
// focus, each over the window's button. Each popup draws a flat panel, undimmed.
const QString kScene = QStringLiteral(R"(
Item {
  id: root
  objectName: "root"
  width: 400; height: 200
  property bool popover: false
  property bool sheet: false
  property bool cover: false
  property real coverX: 10
  Button { objectName: "under"; x: 20; y: 30; width: 90; height: 28; property int presses: 0; onClicked: ++presses }
  Popup { parent: Overlay.overlay; visible: root.popover; x: 150; y: 20; width: 200; height: 120; padding: 0
    focus: true; closePolicy: Popup.NoAutoClose; enter: null; exit: null
    background: Rectangle { color: "%1" }
    contentItem: Item {
      Button { objectName: "row"; x: 30; y: 40; width: 120; height: 28; property int presses: 0; onClicked: ++presses }
    }
  }
  Popup { parent: Overlay.overlay; visible: root.sheet; modal: true; dim: false; focus: true; x: 0; y: 0
    width: 140; height: 100; closePolicy: Popup.NoAutoClose; enter: null; exit: null
    background: Rectangle { color: "%1" }
  }
  Popup { parent: Overlay.overlay; visible: root.cover; focus: false; x: root.coverX; y: 20; width: 120; height: 60
    closePolicy: Popup.NoAutoClose; enter: null; exit: null
    background: Rectangle { color: "%1" }
  }
}
)")
                          .arg(QLatin1String(kPanel));

class FocusRingPopupViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(scene_.errors().isEmpty()) << scene_.errors().toStdString();
    ASSERT_TRUE(activateWindow(scene_.window()));
  }
  QQuickItem* item(const char* name) const { return scene_.item(QString::fromLatin1(name)); }
  FocusRing* ring() const { return FocusIndication::ringOf(*scene_.window()); }
  // Presses Tab until `control` has the focus; false when it never does.
  bool tabTo(QQuickItem* control) {
    for (int press = 0; press < 6 && scene_.window()->activeFocusItem() != control; ++press) {
      QTest::keyClick(scene_.window(), Qt::Key_Tab);
    }
    return scene_.window()->activeFocusItem() == control;
  }
  // Where the ring's band must be drawn: just above the middle of the control's top edge.
  QPointF bandAbove(const QQuickItem& control) const {
    const QRectF bounds = control.mapRectToScene(QRectF(0, 0, control.width(), control.height()));
    return {bounds.center().x(), bounds.top() - FocusRing::kGap - 0.5};
  }
  QColor pixel(QPointF point) { return pixelAt(scene_.grab(), point, scene_.window()->effectiveDevicePixelRatio()); }

  QmlScene scene_{kScene, {400, 200}, QStringLiteral("import QtQuick.Controls")};
};

TEST_F(FocusRingPopupViewTest, AControlInAPopupIsRingedOverThePopup) {
  item("root")->setProperty("popover", true);
  QQuickItem* row = item("row");
  ASSERT_TRUE(waitFor([&] { return row != nullptr && row->isVisible(); }));
  ASSERT_TRUE(tabTo(row));
  ASSERT_NE(ring(), nullptr);
  EXPECT_EQ(ring()->target(), row);
  EXPECT_TRUE(ring()->isVisible());

  // Drawn by the popup, over all it holds.
  QQuickItem* popup = PageFocus::popupItemOf(row);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(ring()->parentItem(), popup);
  for (const QQuickItem* sibling : popup->childItems()) {
    if (sibling != ring()) {
      EXPECT_GT(ring()->z(), sibling->z());
    }
  }
  const double outset = FocusRing::kGap + FocusRing::kWidth;
  EXPECT_EQ(ring()->mapRectToScene(QRectF(0, 0, ring()->width(), ring()->height())),
            row->mapRectToScene(QRectF(0, 0, row->width(), row->height())).adjusted(-outset, -outset, outset, outset));
  const FocusRing::Tones tones = FocusRing::tones(RivudadiRudozi::shared().resolvedAppearance());
  EXPECT_TRUE(closeTo(pixel(bandAbove(*row)), tones.band)) << "the band over the popup's panel";

  // Seen, so it takes the key.
  QTest::keyClick(scene_.window(), Qt::Key_Space);
  EXPECT_EQ(row->property("presses").toInt(), 1);

  // Back on the window's content once the keyboard leaves the popup.
  item("root")->setProperty("popover", false);
  QQuickItem* under = item("under");
  ASSERT_TRUE(tabTo(under));
  EXPECT_EQ(ring()->parentItem(), scene_.window()->contentItem());
  EXPECT_TRUE(closeTo(pixel(bandAbove(*under)), tones.band));
}

TEST_F(FocusRingPopupViewTest, ARingOnAControlUnderAModalSheetStaysUnderTheSheet) {
  QQuickItem* under = item("under");
  ASSERT_TRUE(tabTo(under));
  const FocusRing::Tones tones = FocusRing::tones(RivudadiRudozi::shared().resolvedAppearance());
  ASSERT_TRUE(closeTo(pixel(bandAbove(*under)), tones.band));

  item("root")->setProperty("sheet", true);
  ASSERT_TRUE(waitFor([&] { return scene_.window()->activeFocusItem() != under; }));
  EXPECT_TRUE(closeTo(pixel(bandAbove(*under)), QColor(QLatin1String(kPanel)))) << "the sheet, not the ring";
}

// A popover that takes no focus opens over the button that has it: the ring under the popover is
// not seen, so Space does not press the button; beside the button, it leaves the ring seen.
TEST_F(FocusRingPopupViewTest, AControlHiddenUnderAPopupTakesNoSpace) {
  QQuickItem* root = item("root");
  QQuickItem* under = item("under");
  const struct {
    const char* name;
    double coverX;
    int presses;
  } cases[] = {{"over the button", 10, 0}, {"beside the button", 250, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    root->setProperty("cover", false);
    under->setProperty("presses", 0);
    ASSERT_TRUE(tabTo(under));
    root->setProperty("coverX", c.coverX);
    root->setProperty("cover", true);
    scene_.grab();  // a frame: the popover placed
    ASSERT_EQ(scene_.window()->activeFocusItem(), under);
    QTest::keyClick(scene_.window(), Qt::Key_Space);
    EXPECT_EQ(under->property("presses").toInt(), c.presses);
    EXPECT_EQ(under->hasActiveFocus(), c.presses == 1);
  }
}

}  // namespace focus_ring_popup_view_test
}  // namespace zividadaz::app
