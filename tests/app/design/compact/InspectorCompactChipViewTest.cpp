// Compact chips as built: heights and title sizes with and without a subtitle, the check mark and
// the badge that replaces it, hugging or filling the width, clicks and what is spoken; and the
// value badge and compact section header beside them.
#include <gtest/gtest.h>

#include <QFont>
#include <QQuickItem>

#include "app/design/color/RivudadiRudozi.h"
#include "tests/app/design/QmlScene.h"

namespace zividadaz::app {
namespace inspector_compact_chip_view_test {

using zividadaz::app::testing::findDescendant;
using zividadaz::app::testing::QmlScene;

TEST(InspectorCompactChipViewTest, ASubtitleMakesTheChipTallerAndItsTitleSmaller) {
  QmlScene scene(
      "InspectorCompactChip { objectName: \"two\"; title: \"Smooth\"; subtitle: \"Eases in\"; action: function() {} }\n"
      "InspectorCompactChip { objectName: \"empty\"; y: 60; title: \"Smooth\"; subtitle: \"\"; action: function() {} }\n"
      "InspectorCompactChip { objectName: \"one\"; y: 120; title: \"Smooth\"; action: function() {} }\n");
  ASSERT_TRUE(scene.errors().isEmpty()) << scene.errors().toStdString();
  struct Case {
    const char* chip;
    double minimumHeight;
    double titleSize;
    bool subtitleShown;
  };
  for (const Case& c : {Case{"two", 34, 10, true}, Case{"empty", 34, 10, false}, Case{"one", 28, 10.5, false}}) {
    SCOPED_TRACE(c.chip);
    QQuickItem* chip = scene.item(QString::fromLatin1(c.chip));
    ASSERT_NE(chip, nullptr);
    EXPECT_GE(chip->height(), c.minimumHeight);
    EXPECT_DOUBLE_EQ(findDescendant(chip, "title")->property("size").toDouble(), c.titleSize);
    EXPECT_EQ(findDescendant(chip, "subtitle")->isVisible(), c.subtitleShown);
  }
  EXPECT_GT(scene.item("two")->height(), scene.item("one")->height());
}

TEST(InspectorCompactChipViewTest, TheCheckMarkShowsWhenSelectedUnlessABadgeTakesItsPlace) {
  QmlScene scene(
      "InspectorCompactChip { objectName: \"checked\"; title: \"Ring\"; isSelected: true;"
      " showsSelectionIndicator: true; tone: StudioBadgeTone.Danger; action: function() {} }\n"
      "InspectorCompactChip { objectName: \"badged\"; y: 50; title: \"Ring\"; isSelected: true;"
      " showsSelectionIndicator: true; badge: \"Pro\"; action: function() {} }\n"
      "InspectorCompactChip { objectName: \"unselected\"; y: 100; title: \"Ring\"; showsSelectionIndicator: true;"
      " action: function() {} }\n"
      "InspectorCompactChip { objectName: \"emptyBadge\"; y: 150; title: \"Ring\"; isSelected: true;"
      " showsSelectionIndicator: true; badge: \"\"; action: function() {} }\n",
      {480, 220});
  ASSERT_TRUE(scene.errors().isEmpty()) << scene.errors().toStdString();
  QQuickItem* check = findDescendant(scene.item("checked"), "check");
  ASSERT_TRUE(check->isVisible());
  // The selection's ink: white on the light appearance's deep blue, near-black on the dark one's
  // pale blue.
  EXPECT_EQ(check->property("color").value<QColor>(), QColor(Qt::white));
  RivudadiRudozi::shared().setAppearance(RivudadiRudozi::Dark);
  const QColor dark = check->property("color").value<QColor>();
  RivudadiRudozi::shared().setAppearance(RivudadiRudozi::Light);
  EXPECT_EQ(dark.rgb(), QColor(Qt::black).rgb());
  EXPECT_NEAR(dark.alphaF(), 0.68, 0.005);
  // At the right end, after the spacer.
  EXPECT_DOUBLE_EQ(check->x() + check->width(), scene.item("checked")->width() - 9);

  EXPECT_FALSE(findDescendant(scene.item("badged"), "check")->isVisible());
  EXPECT_TRUE(findDescendant(scene.item("badged"), "badge")->isVisible());
  EXPECT_FALSE(findDescendant(scene.item("unselected"), "check")->isVisible());
  // An empty badge draws nothing, but still stands in for the check mark.
  EXPECT_FALSE(findDescendant(scene.item("emptyBadge"), "badge")->isVisible());
  EXPECT_TRUE(findDescendant(scene.item("emptyBadge"), "check")->isVisible());
}

TEST(InspectorCompactChipViewTest, AChipHugsItsContentUnlessItFillsTheWidth) {
  QmlScene scene(
      "InspectorCompactChip { objectName: \"hugging\"; width: 300; title: \"Halo\"; action: function() {} }\n"
      "InspectorCompactChip { objectName: \"filling\"; y: 50; width: 300; title: \"Halo\"; fillsWidth: true;"
      " action: function() {} }\n"
      "InspectorCompactChip { objectName: \"narrow\"; y: 100; width: 60; fillsWidth: true;"
      " title: \"A title far wider than sixty points\"; action: function() {} }\n"
      "InspectorCompactChip { objectName: \"free\"; y: 150; title: \"A title far wider than sixty points\";"
      " action: function() {} }\n",
      {480, 220});
  ASSERT_TRUE(scene.errors().isEmpty()) << scene.errors().toStdString();
  QQuickItem* hugging = scene.item("hugging");
  QQuickItem* hugBody = findDescendant(hugging, "body");
  EXPECT_DOUBLE_EQ(hugBody->width(), hugging->implicitWidth());
  EXPECT_LT(hugBody->width(), 100);
  // Padding, title, padding: no spacer without a badge or a check mark.
  EXPECT_DOUBLE_EQ(hugging->implicitWidth(), 18 + findDescendant(hugging, "title")->implicitWidth());
  EXPECT_DOUBLE_EQ(findDescendant(scene.item("filling"), "body")->width(), 300);
  EXPECT_TRUE(findDescendant(scene.item("narrow"), "title")->property("truncated").toBool());
  EXPECT_FALSE(findDescendant(scene.item("free"), "title")->property("truncated").toBool());
}

TEST(InspectorCompactChipViewTest, ClicksCallTheActionAndTheSpokenTextsFollowTheRules) {
  QmlScene scene(
      "Item { id: caller; objectName: \"caller\"; property int clicks: 0 }\n"
      "InspectorCompactChip { objectName: \"chip\"; x: 10; y: 10; title: \"Aurora\"; subtitle: \"\"; badge: \"B\";"
      " action: function() { caller.clicks += 1 } }\n"
      "InspectorCompactChip { objectName: \"bare\"; x: 10; y: 80; title: \"Aurora\"; accessibilityHint: \"\";"
      " action: function() {} }\n"
      "InspectorCompactChip { objectName: \"overridden\"; x: 10; y: 140; title: \"Aurora\"; subtitle: \"S\";"
      " accessibilityLabel: \"Wallpaper\"; accessibilityValue: \"\"; accessibilityHint: \"Applies it\";"
      " action: function() {} }\n",
      {480, 220});
  ASSERT_TRUE(scene.errors().isEmpty()) << scene.errors().toStdString();
  QQuickItem* chip = scene.item("chip");
  zividadaz::app::testing::clickCentre(scene.window(), chip);
  zividadaz::app::testing::clickCentre(scene.window(), chip);
  EXPECT_EQ(scene.item("caller")->property("clicks").toInt(), 2);

  EXPECT_EQ(chip->property("accessibleLabel").toString(), QStringLiteral("Aurora"));
  EXPECT_EQ(chip->property("accessibleValue").toString(), QStringLiteral(". B"));
  EXPECT_EQ(scene.item("bare")->property("accessibleValue").toString(), QString());
  EXPECT_EQ(scene.item("bare")->property("accessibleHint").toString(), QString());
  QQuickItem* overridden = scene.item("overridden");
  EXPECT_EQ(overridden->property("accessibleLabel").toString(), QStringLiteral("Wallpaper"));
  EXPECT_EQ(overridden->property("accessibleValue").toString(), QString());
  EXPECT_EQ(overridden->property("accessibleHint").toString(), QStringLiteral("Applies it"));
}

TEST(InspectorCompactValueBadgeViewTest, OneLineInTheToneWithTheChosenDesign) {
  QmlScene scene(
      "InspectorCompactValueBadge { objectName: \"mono\"; value: \"1.25x\"; isMonospaced: true;"
      " tone: StudioBadgeTone.Warning }\n"
      "InspectorCompactValueBadge { objectName: \"plain\"; y: 40; width: 30; value: \"12 frames per second\" }\n");
  ASSERT_TRUE(scene.errors().isEmpty()) << scene.errors().toStdString();
  QQuickItem* mono = findDescendant(scene.item("mono"), "value");
  QQuickItem* plain = findDescendant(scene.item("plain"), "value");
  const QFont monoFont = mono->property("font").value<QFont>();
  const QFont plainFont = plain->property("font").value<QFont>();
  EXPECT_TRUE(monoFont.fixedPitch() || monoFont.families().contains(QStringLiteral("DejaVu Sans Mono")));
  EXPECT_NE(monoFont.families(), plainFont.families());
  EXPECT_EQ(mono->property("color").value<QColor>(), RivudadiRudozi::shared().warning());
  EXPECT_EQ(plain->property("lineCount").toInt(), 1);
  EXPECT_DOUBLE_EQ(scene.item("mono")->height(), mono->implicitHeight() + 6);
  EXPECT_EQ(scene.item("mono")->property("accessibleLabel").toString(), QStringLiteral("1.25x"));
}

TEST(InspectorCompactSectionHeaderViewTest, TheCompactTypeScaleAndTheOptionalBadge) {
  QmlScene scene(
      "InspectorCompactSectionHeader { objectName: \"badged\"; width: 360; eyebrow: \"Motion\"; title: \"Zoom\";"
      " subtitle: \"How the camera moves\"; badge: \"Auto\" }\n"
      "InspectorCompactSectionHeader { objectName: \"plain\"; y: 100; width: 360; eyebrow: \"Motion\";"
      " title: \"Zoom\"; subtitle: \"\"; badge: \"\" }\n",
      {480, 200});
  ASSERT_TRUE(scene.errors().isEmpty()) << scene.errors().toStdString();
  QQuickItem* badged = scene.item("badged");
  QQuickItem* plain = scene.item("plain");
  EXPECT_DOUBLE_EQ(findDescendant(badged, "eyebrow")->property("size").toDouble(), 9.2);
  EXPECT_DOUBLE_EQ(findDescendant(badged, "title")->property("size").toDouble(), 14.5);
  EXPECT_DOUBLE_EQ(findDescendant(badged, "subtitle")->property("size").toDouble(), 10.5);
  EXPECT_DOUBLE_EQ(findDescendant(badged, "eyebrow")->property("tracking").toDouble(), 0.65);
  EXPECT_EQ(findDescendant(badged, "eyebrow")->property("text").toString(), QStringLiteral("MOTION"));
  EXPECT_TRUE(findDescendant(badged, "badge")->isVisible());
  EXPECT_EQ(badged->property("accessibleValue").toString(), QStringLiteral("How the camera moves. Auto"));
  EXPECT_FALSE(findDescendant(plain, "badge")->isVisible());
  EXPECT_EQ(plain->property("accessibleValue").toString(), QString());
}

// The header is built on every module switch: its badge exists only while shown, and comes and
// goes with it, placed at the top right with the texts left of it.
TEST(InspectorCompactSectionHeaderViewTest, TheBadgeIsBuiltOnlyWhileShown) {
  QmlScene scene(
      "InspectorCompactSectionHeader { objectName: \"header\"; width: 360; eyebrow: \"Module\"; title: \"Zoom\";"
      " subtitle: \"How the camera moves\" }\n",
      {480, 120});
  ASSERT_TRUE(scene.errors().isEmpty()) << scene.errors().toStdString();
  QQuickItem* header = scene.item("header");
  QQuickItem* holder = findDescendant(header, "badge");
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(findDescendant(header, "chrome"), nullptr);
  const double plainTextWidth = findDescendant(header, "title")->width();

  header->setProperty("badge", QStringLiteral("Auto"));
  ASSERT_NE(findDescendant(header, "chrome"), nullptr);
  EXPECT_TRUE(holder->isVisible());
  EXPECT_DOUBLE_EQ(holder->x() + holder->width(), 360);
  EXPECT_DOUBLE_EQ(holder->y(), 0);
  EXPECT_DOUBLE_EQ(findDescendant(header, "title")->width(), 360 - 30 - holder->width());
  EXPECT_EQ(header->property("accessibleValue").toString(), QStringLiteral("How the camera moves. Auto"));

  header->setProperty("badge", QVariant());
  EXPECT_EQ(findDescendant(header, "chrome"), nullptr);
  EXPECT_DOUBLE_EQ(findDescendant(header, "title")->width(), plainTextWidth);
  // Laid out as a column, 3 apart.
  QQuickItem* title = findDescendant(header, "title");
  QQuickItem* subtitle = findDescendant(header, "subtitle");
  EXPECT_DOUBLE_EQ(title->y(), findDescendant(header, "eyebrow")->height() + 3);
  EXPECT_DOUBLE_EQ(subtitle->y(), title->y() + title->height() + 3);
  EXPECT_DOUBLE_EQ(header->implicitHeight(), subtitle->y() + subtitle->height());
}

}  // namespace inspector_compact_chip_view_test
}  // namespace zividadaz::app
