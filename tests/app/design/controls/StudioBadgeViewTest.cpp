// Badges and the section header as built: tone colours, truncation, literal caller text, the
// layout rules and what assistive technology reads.
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QQuickItem>
#include <QVariant>

#include "app/design/accessibility/AccessibilityText.h"
#include "app/design/color/RivudadiRudozi.h"
#include "tests/app/design/QmlScene.h"

namespace zividadaz::app {
namespace studio_badge_view_test {

using zividadaz::app::testing::QmlScene;

QQuickItem* childNamed(QQuickItem* parent, const QString& name) {
  for (QQuickItem* child : parent->childItems()) {
    if (child->objectName() == name) return child;
    if (QQuickItem* found = childNamed(child, name)) return found;
  }
  return nullptr;
}

QColor colourOf(QQuickItem* item) {
  return item->property("color").value<QColor>();
}

class StudioBadgeViewTest : public ::testing::Test {
 protected:
  void TearDown() override { RivudadiRudozi::shared().setAppearance(RivudadiRudozi::Light); }
};

TEST_F(StudioBadgeViewTest, ANeutralBadgeIsWhiteWithTheTextColourOfItsDensity) {
  QmlScene scene(
      "StudioBadge { objectName: \"regular\"; x: 10; y: 10; title: \"Idle\" }\n"
      "StudioCompactBadge { objectName: \"compact\"; x: 10; y: 60; title: \"Idle\" }\n");
  ASSERT_TRUE(scene.errors().isEmpty()) << scene.errors().toStdString();
  for (const auto appearance : {RivudadiRudozi::Light, RivudadiRudozi::Dark}) {
    SCOPED_TRACE(appearance);
    RivudadiRudozi::shared().setAppearance(appearance);
    struct Row {
      const char* badge;
      double whiteOpacity;
      QColor text;
    };
    const RivudadiRudozi& palette = RivudadiRudozi::shared();
    for (const Row& row : {Row{"regular", 0.82, palette.primaryText()}, Row{"compact", 0.68, palette.secondaryText()}}) {
      SCOPED_TRACE(row.badge);
      QQuickItem* badge = scene.item(QString::fromLatin1(row.badge));
      ASSERT_NE(badge, nullptr);
      const QColor dot = colourOf(childNamed(badge, "dot"));
      EXPECT_EQ(dot.rgb(), QColor(Qt::white).rgb());
      EXPECT_NEAR(dot.alphaF(), row.whiteOpacity, 0.005);
      EXPECT_EQ(colourOf(childNamed(badge, "title")), row.text);
    }
  }
}

TEST_F(StudioBadgeViewTest, TheDotIsAnAntialiasedCircleNotASquare) {
  QmlScene scene(
      "StudioCompactBadge { objectName: \"compact\"; x: 10; y: 10; title: \"Blocked\"; tone: StudioBadgeTone.Danger }\n"
      "StudioBadge { objectName: \"regular\"; x: 10; y: 60; title: \"Blocked\"; tone: StudioBadgeTone.Danger }\n");
  ASSERT_TRUE(scene.errors().isEmpty()) << scene.errors().toStdString();
  const QImage image = scene.grab();
  const double dpr = scene.window()->effectiveDevicePixelRatio();
  for (const char* name : {"compact", "regular"}) {
    SCOPED_TRACE(name);
    QQuickItem* dot = childNamed(scene.item(QString::fromLatin1(name)), "dot");
    ASSERT_NE(dot, nullptr);
    const QRectF box = dot->mapRectToScene(QRectF(0, 0, dot->width(), dot->height()));
    // The chrome on either side of the dot, and the dot's colour over it.
    const QColor before = zividadaz::app::testing::pixelAt(image, box.center() - QPointF(box.width() / 2 + 1.5, 0), dpr);
    const QColor after = zividadaz::app::testing::pixelAt(image, box.center() + QPointF(box.width() / 2 + 1.5, 0), dpr);
    const QColor chrome((before.red() + after.red()) / 2, (before.green() + after.green()) / 2,
                        (before.blue() + after.blue()) / 2);
    const QColor ink = zividadaz::app::testing::blendOver(colourOf(dot), chrome);
    // A circle covers pi / 4 of its square: 3.5 across, 9.6 pixels, not 12.25.
    const double circle = 3.14159265 * box.width() * box.width() / 4;
    const double drawn = zividadaz::app::testing::inkCoverage(image, box, dpr, chrome, ink);
    EXPECT_NEAR(drawn, circle, 0.1 * circle);
    // Its middle is the full colour.
    EXPECT_TRUE(zividadaz::app::testing::closeTo(zividadaz::app::testing::pixelAt(image, box.center(), dpr), ink, 12));
  }
}

TEST_F(StudioBadgeViewTest, ALongTitleIsTruncatedOnOneLine) {
  QmlScene scene(
      "StudioBadge { objectName: \"short\"; x: 10; y: 10; title: \"Ready\"; tone: StudioBadgeTone.Warning }\n"
      "StudioBadge { objectName: \"long\"; x: 10; y: 60; width: 110;"
      " title: \"Microphone unavailable on this machine\"; tone: StudioBadgeTone.Warning }\n");
  ASSERT_TRUE(scene.errors().isEmpty()) << scene.errors().toStdString();
  QQuickItem* shortBadge = scene.item("short");
  QQuickItem* longBadge = scene.item("long");
  ASSERT_TRUE(shortBadge && longBadge);
  QQuickItem* title = childNamed(longBadge, "title");
  EXPECT_TRUE(title->property("truncated").toBool());
  EXPECT_EQ(title->property("lineCount").toInt(), 1);
  EXPECT_DOUBLE_EQ(longBadge->height(), shortBadge->height());
  EXPECT_LE(title->x() + title->width(), longBadge->width());
}

TEST_F(StudioBadgeViewTest, CallerTextIsShownLiterally) {
  QmlScene scene(
      "StudioSectionHeader { objectName: \"header\"; x: 10; y: 10; width: 400; eyebrow: \"e\";"
      " title: \"<b>x</b>\"; subtitle: \"<i>y</i>\"; badge: \"<u>z</u>\" }\n");
  ASSERT_TRUE(scene.errors().isEmpty()) << scene.errors().toStdString();
  QQuickItem* header = scene.item("header");
  ASSERT_NE(header, nullptr);
  for (const char* name : {"title", "subtitle"}) {
    SCOPED_TRACE(name);
    QQuickItem* text = childNamed(header, QString::fromLatin1(name));
    ASSERT_NE(text, nullptr);
    const QString shown = text->property("text").toString();
    const QFontMetricsF metrics(text->property("font").value<QFont>());
    // Markup would collapse to one letter; plain text spends the width of every character.
    EXPECT_NEAR(text->implicitWidth(), metrics.horizontalAdvance(shown), 2.0);
    EXPECT_GT(text->implicitWidth(), 3 * metrics.horizontalAdvance(QStringLiteral("x")));
  }
  EXPECT_EQ(childNamed(childNamed(header, "badge"), "title")->property("text").toString(), QStringLiteral("<u>z</u>"));
}

TEST_F(StudioBadgeViewTest, SectionHeaderLayout) {
  QmlScene scene(
      "StudioSectionHeader { objectName: \"withBadge\"; x: 10; y: 10; width: 360; eyebrow: \"Capture setup\";"
      " title: \"Recording\"; badge: \"Ready\"; tone: StudioBadgeTone.Success;"
      " subtitle: \"Each preset fixes the frame size, the frame rate and the codec of the movie it writes; the ones"
      " this machine cannot encode are hidden, and the rest keep their order.\" }\n"
      "StudioSectionHeader { objectName: \"plain\"; x: 10; y: 140; width: 360; title: \"Projects\";"
      " subtitle: \"Where recordings go.\"; badge: \"\" }\n",
      {480, 240});
  ASSERT_TRUE(scene.errors().isEmpty()) << scene.errors().toStdString();
  QQuickItem* withBadge = scene.item("withBadge");
  QQuickItem* plain = scene.item("plain");
  ASSERT_TRUE(withBadge && plain);

  EXPECT_EQ(childNamed(withBadge, "eyebrow")->property("text").toString(), QStringLiteral("CAPTURE SETUP"));
  QQuickItem* subtitle = childNamed(withBadge, "subtitle");
  EXPECT_EQ(subtitle->property("lineCount").toInt(), 2);
  EXPECT_TRUE(subtitle->property("truncated").toBool());

  QQuickItem* badge = childNamed(withBadge, "badge");
  ASSERT_TRUE(badge->isVisible());
  const double columnRight = subtitle->mapToItem(withBadge, QPointF(subtitle->width(), 0)).x();
  EXPECT_GE(badge->x() - columnRight, 10);
  EXPECT_FALSE(childNamed(plain, "badge")->isVisible());

  EXPECT_EQ(withBadge->property("accessibleLabel").toString(), QStringLiteral("Recording"));
  EXPECT_TRUE(withBadge->property("accessibleValue").toString().endsWith(QStringLiteral("keep their order.. Ready")));
  EXPECT_EQ(plain->property("accessibleValue").toString(), QStringLiteral("Where recordings go."));
  plain->setProperty("subtitle", QString());
  EXPECT_EQ(plain->property("accessibleValue").toString(), QString());
}

TEST(AccessibilityTextTest, JoinsThePresentPartsWithFullStops) {
  EXPECT_EQ(AccessibilityText::joined({"Saved", "", "3 files"}), QStringLiteral("Saved. 3 files"));
  EXPECT_EQ(AccessibilityText::joined({"", ""}), QString());
  EXPECT_EQ(AccessibilityText::description("On", "Double-tap to change"), QStringLiteral("On. Double-tap to change"));
  EXPECT_EQ(AccessibilityText::description("", "Double-tap to change"), QStringLiteral("Double-tap to change"));
  EXPECT_EQ(AccessibilityText::description("On", ""), QStringLiteral("On"));
}

}  // namespace studio_badge_view_test
}  // namespace zividadaz::app
