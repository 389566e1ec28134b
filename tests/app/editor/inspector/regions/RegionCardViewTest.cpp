// A region card's summary from the keyboard: tappable, it is a Tab stop with the focus ring that
// Space, Return and Enter press; otherwise Tab passes it by.
#include <gtest/gtest.h>

#include <QQuickItem>
#include <QTest>

#include "app/design/accessibility/FocusIndication.h"
#include "app/design/accessibility/FocusRing.h"
#include "tests/app/design/QmlScene.h"

namespace zividadaz::app {
namespace region_card_view_test {

using zividadaz::app::testing::findDescendant;
using zividadaz::app::testing::QmlScene;

const QString kCards = QStringLiteral(R"(
Column { x: 10; y: 10; width: 300; spacing: 8
  property int taps: 0
  objectName: "cards"
  RegionCard { objectName: "plain"; width: parent.width; title: "Plain"; subtitle: "Not tappable" }
  RegionCard { objectName: "tappable"; width: parent.width; title: "Tappable"; subtitle: "Opens"
    summaryTappable: true; onSummaryTapped: parent.taps += 1 }
}
)");

TEST(RegionCardViewTest, ATappableSummaryIsATabStopThatSpaceAndEnterPress) {
  QmlScene scene(kCards, {320, 200}, QStringLiteral("import Zividadaz.Editor"));
  ASSERT_TRUE(scene.errors().isEmpty()) << scene.errors().toStdString();
  ASSERT_TRUE(zividadaz::app::testing::activateWindow(scene.window()));
  QQuickItem* summary = findDescendant(scene.item(QStringLiteral("tappable")), QStringLiteral("cardTexts"));
  ASSERT_NE(summary, nullptr);

  // The first Tab passes the plain card by.
  QTest::keyClick(scene.window(), Qt::Key_Tab);
  ASSERT_EQ(scene.window()->activeFocusItem(), summary);
  const FocusRing* ring = FocusIndication::ringOf(*scene.window());
  ASSERT_NE(ring, nullptr);
  EXPECT_TRUE(ring->isVisible());
  EXPECT_EQ(ring->target(), summary);
  for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter}) QTest::keyClick(scene.window(), key);
  EXPECT_EQ(scene.item(QStringLiteral("cards"))->property("taps").toInt(), 3);
}

}  // namespace region_card_view_test
}  // namespace zividadaz::app
