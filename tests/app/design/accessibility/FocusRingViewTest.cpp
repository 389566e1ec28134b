// The window's focus ring as drawn: its two tones just outside the control, its place when the
// control grows where it stands (a binding chip turning to "Press Keys" at a row's right edge),
// and its absence while the window is inactive.
#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include "app/design/accessibility/FocusIndication.h"
#include "app/design/accessibility/FocusRing.h"
#include "app/design/color/RivudadiRudozi.h"
#include "tests/app/design/QmlScene.h"

namespace zividadaz::app {
namespace focus_ring_view_test {

using zividadaz::app::testing::activateWindow;
using zividadaz::app::testing::closeTo;
using zividadaz::app::testing::pixelAt;
using zividadaz::app::testing::QmlScene;

// A chip held at the right edge of a row, as a binding chip is: it grows to the left.
const QString kChip = QStringLiteral(R"(
Row { x: 360 - width; y: 40
  Rectangle { objectName: "chip"; property bool wide: false; width: wide ? 140 : 70; height: 28; radius: 10
    color: "white"; activeFocusOnTab: true }
}
)");

class FocusRingViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(scene_.errors().isEmpty()) << scene_.errors().toStdString();
    ASSERT_TRUE(activateWindow(scene_.window()));
    QTest::keyClick(scene_.window(), Qt::Key_Tab);
    ASSERT_EQ(scene_.window()->activeFocusItem(), chip());
    ASSERT_NE(ring(), nullptr);
  }
  QQuickItem* chip() const { return scene_.item(QStringLiteral("chip")); }
  FocusRing* ring() const { return FocusIndication::ringOf(*scene_.window()); }
  // The chip's rectangle grown by the ring's gap and width: where the ring must lie.
  QRectF expectedRing() const {
    const double outset = FocusRing::kGap + FocusRing::kWidth;
    return chip()->mapRectToScene(QRectF(0, 0, chip()->width(), chip()->height()))
        .adjusted(-outset, -outset, outset, outset);
  }
  QRectF ringRect() const { return QRectF(ring()->position(), ring()->size()); }

  QmlScene scene_{kChip, {400, 120}};
};

TEST_F(FocusRingViewTest, TheBandAndItsHaloLieJustOutsideTheControl) {
  const QImage picture = scene_.grab();
  const double ratio = scene_.window()->effectiveDevicePixelRatio();
  const QRectF bounds = chip()->mapRectToScene(QRectF(0, 0, chip()->width(), chip()->height()));
  const double middle = bounds.center().x();
  const FocusRing::Tones tones = FocusRing::tones(RivudadiRudozi::shared().resolvedAppearance());
  // Above the chip: the gap, then the band's two pixels, then the halo's one.
  const double gapTop = bounds.top() - FocusRing::kGap;
  EXPECT_TRUE(closeTo(pixelAt(picture, {middle, gapTop + 0.5}, ratio), QColor(QmlScene::kBackdrop)));
  EXPECT_TRUE(closeTo(pixelAt(picture, {middle, gapTop - 0.5}, ratio), tones.band));
  EXPECT_TRUE(closeTo(pixelAt(picture, {middle, gapTop - 1.5}, ratio), tones.band));
  EXPECT_TRUE(closeTo(pixelAt(picture, {middle, gapTop - FocusRing::kBandWidth - 0.5}, ratio), tones.halo));
  EXPECT_TRUE(closeTo(pixelAt(picture, {middle, gapTop - FocusRing::kWidth - 0.5}, ratio), QColor(QmlScene::kBackdrop)));
}

TEST_F(FocusRingViewTest, TheRingFollowsAControlThatGrowsWhereItStands) {
  EXPECT_EQ(ringRect(), expectedRing());
  chip()->setProperty("wide", true);
  scene_.grab();  // a frame: the row places the chip anew
  EXPECT_EQ(ringRect(), expectedRing());
  EXPECT_EQ(ring()->width(), 140 + 2 * (FocusRing::kGap + FocusRing::kWidth));
}

TEST_F(FocusRingViewTest, AnInactiveWindowShowsNoRingAndShowsItAgainOnReturn) {
  EXPECT_TRUE(ring()->isVisible());
  QQuickWindow other;
  other.resize(120, 80);
  other.show();
  ASSERT_TRUE(activateWindow(&other));
  EXPECT_FALSE(scene_.window()->isActive());
  EXPECT_FALSE(ring()->isVisible());

  ASSERT_TRUE(activateWindow(scene_.window()));
  EXPECT_TRUE(ring()->isVisible());
  EXPECT_EQ(ring()->target(), chip());
  EXPECT_EQ(ringRect(), expectedRing());
}

}  // namespace focus_ring_view_test
}  // namespace zividadaz::app
