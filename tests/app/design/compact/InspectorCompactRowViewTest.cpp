// Compact rows as built: the trailing mark and border by action and selection, clicks, the spoken
// value, alignment with an empty subtitle, the whole text of a cut row on hover, and the utility row
// drawn like an unselected row.
#include <gtest/gtest.h>

#include <QQuickItem>

#include "app/design/color/RivudadiRudozi.h"
#include "tests/app/design/QmlScene.h"

namespace zividadaz::app {
namespace inspector_compact_row_view_test {

using zividadaz::app::testing::findDescendant;
using zividadaz::app::testing::QmlScene;

QColor colourProperty(QQuickItem* item, const char* name) {
  return item->property(name).value<QColor>();
}

TEST(InspectorCompactRowViewTest, MarkBorderAndClicksFollowActionAndSelection) {
  QmlScene scene(
      "Item { id: caller; objectName: \"caller\"; property int clicks: 0; property int beneath: 0 }\n"
      "InspectorCompactRow { objectName: \"acting\"; x: 10; y: 10; width: 300; title: \"Zoom\";"
      " tone: StudioBadgeTone.Success; isSelected: true; action: function() { caller.clicks += 1 } }\n"
      "MouseArea { x: 10; y: 70; width: 300; height: 40; onClicked: caller.beneath += 1 }\n"
      "InspectorCompactRow { objectName: \"marking\"; x: 10; y: 70; width: 300; title: \"Zoom\";"
      " tone: StudioBadgeTone.Success; isSelected: true }\n"
      "InspectorCompactRow { objectName: \"plain\"; x: 10; y: 130; width: 300; title: \"Zoom\" }\n",
      {480, 200});
  ASSERT_TRUE(scene.errors().isEmpty()) << scene.errors().toStdString();
  QQuickItem* acting = scene.item("acting");
  QQuickItem* marking = scene.item("marking");
  QQuickItem* plain = scene.item("plain");
  ASSERT_TRUE(acting && marking && plain);
  const RivudadiRudozi& palette = RivudadiRudozi::shared();
  const QColor selectedBorder = palette.withOpacity(palette.accentStrong(), 0.3);

  QQuickItem* chevron = findDescendant(acting, "mark");
  EXPECT_TRUE(chevron->isVisible());
  EXPECT_EQ(chevron->property("name").toString(), QStringLiteral("chevron.right"));
  EXPECT_EQ(colourProperty(chevron, "color"), palette.tertiaryText());
  EXPECT_EQ(colourProperty(findDescendant(acting, "chrome"), "borderColor"), selectedBorder);

  QQuickItem* check = findDescendant(marking, "mark");
  EXPECT_TRUE(check->isVisible());
  EXPECT_EQ(check->property("name").toString(), QStringLiteral("checkmark"));
  EXPECT_EQ(colourProperty(check, "color"), palette.success());
  EXPECT_EQ(colourProperty(findDescendant(marking, "chrome"), "borderColor"), selectedBorder);

  EXPECT_FALSE(findDescendant(plain, "mark")->isVisible());
  EXPECT_EQ(colourProperty(findDescendant(plain, "chrome"), "borderColor"), palette.insetBorder());

  QObject* caller = scene.item("caller");
  zividadaz::app::testing::clickCentre(scene.window(), acting);
  EXPECT_EQ(caller->property("clicks").toInt(), 1);
  // A row without an action takes no click for itself: it reaches what lies beneath.
  zividadaz::app::testing::clickCentre(scene.window(), marking);
  EXPECT_EQ(caller->property("clicks").toInt(), 1);
  EXPECT_EQ(caller->property("beneath").toInt(), 1);
}

TEST(InspectorCompactRowViewTest, SpokenTextsAndOverrides) {
  QmlScene scene(
      "InspectorCompactRow { objectName: \"full\"; width: 300; title: \"Cursor\"; subtitle: \"S\"; value: \"V\" }\n"
      "InspectorCompactRow { objectName: \"badged\"; y: 50; width: 300; title: \"Cursor\"; badge: \"B\";"
      " value: \"\" }\n"
      "InspectorCompactRow { objectName: \"bare\"; y: 100; width: 300; title: \"Cursor\" }\n"
      "InspectorCompactRow { objectName: \"overridden\"; y: 150; width: 300; title: \"Cursor\"; subtitle: \"S\";"
      " accessibilityLabel: \"Pointer\"; accessibilityValue: \"\"; accessibilityHint: \"\" }\n",
      {480, 220});
  ASSERT_TRUE(scene.errors().isEmpty()) << scene.errors().toStdString();
  struct Case {
    const char* row;
    QString label, value, description;
  };
  const Case cases[] = {
      {"full", "Cursor", "S. V", "S. V"},
      {"badged", "Cursor", "B", "B"},
      {"bare", "Cursor", "", ""},
      {"overridden", "Pointer", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    QQuickItem* row = scene.item(QString::fromLatin1(c.row));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->property("accessibleLabel").toString(), c.label);
    EXPECT_EQ(row->property("accessibleValue").toString(), c.value);
    EXPECT_EQ(row->property("accessibleHint").toString(), QString());
  }
  // An empty value and an empty badge are not drawn.
  EXPECT_FALSE(findDescendant(scene.item("badged"), "valueBadge")->isVisible());
  EXPECT_TRUE(findDescendant(scene.item("badged"), "badge")->isVisible());
  EXPECT_TRUE(findDescendant(scene.item("full"), "valueBadge")->isVisible());
}

TEST(InspectorCompactRowViewTest, AnEmptySubtitleAlignsToTheTopButDrawsNothing) {
  QmlScene scene(
      "InspectorCompactRow { objectName: \"empty\"; width: 300; title: \"Framing\"; icon: \"play.fill\";"
      " subtitle: \"\" }\n"
      "InspectorCompactRow { objectName: \"absent\"; y: 60; width: 300; title: \"Framing\"; icon: \"play.fill\" }\n"
      "InspectorCompactRow { objectName: \"long\"; y: 120; width: 220; icon: \"play.fill\";"
      " title: \"A title much too long for a row this narrow to hold\";"
      " subtitle: \"A subtitle that goes on and on, far longer than two lines of a narrow row could ever hold\" }\n",
      {480, 240});
  ASSERT_TRUE(scene.errors().isEmpty()) << scene.errors().toStdString();
  QQuickItem* empty = scene.item("empty");
  QQuickItem* absent = scene.item("absent");
  ASSERT_TRUE(empty && absent);
  EXPECT_FALSE(findDescendant(empty, "subtitle")->isVisible());
  // Top alignment puts the title level with the 24-point tile's top; centring puts it lower.
  auto titleTop = [](QQuickItem* row) { return findDescendant(row, "title")->mapToItem(row, QPointF(0, 0)).y(); };
  EXPECT_DOUBLE_EQ(titleTop(empty), findDescendant(empty, "iconTile")->y());
  EXPECT_GT(titleTop(absent), findDescendant(absent, "iconTile")->y());
  EXPECT_DOUBLE_EQ(empty->height(), absent->height());
  EXPECT_DOUBLE_EQ(absent->height(), 28 + 12);

  QQuickItem* title = findDescendant(scene.item("long"), "title");
  QQuickItem* subtitle = findDescendant(scene.item("long"), "subtitle");
  EXPECT_TRUE(title->property("truncated").toBool());
  EXPECT_EQ(title->property("lineCount").toInt(), 1);
  EXPECT_EQ(subtitle->property("lineCount").toInt(), 2);
  EXPECT_TRUE(subtitle->property("truncated").toBool());

  // The cut row's texts show whole on hover; a row shown whole has no such help.
  QQuickItem* help = findDescendant(scene.item("long"), "wholeTextHelp");
  ASSERT_NE(help, nullptr);
  auto* holder = help->property("item").value<QQuickItem*>();
  ASSERT_NE(holder, nullptr);
  QObject* controller = nullptr;
  for (QObject* child : holder->children()) {
    if (child->property("controller").isValid()) controller = child->property("controller").value<QObject*>();
  }
  ASSERT_NE(controller, nullptr);
  EXPECT_EQ(controller->property("displayText").toString(),
            QStringLiteral("A title much too long for a row this narrow to hold\n"
                           "A subtitle that goes on and on, far longer than two lines of a narrow row could ever hold"));
  EXPECT_FALSE(findDescendant(empty, "wholeTextHelp")->property("active").toBool());
}

class InspectorCompactUtilityRowViewTest : public ::testing::Test {
 protected:
  void TearDown() override { RivudadiRudozi::shared().setAppearance(RivudadiRudozi::Light); }
};

TEST_F(InspectorCompactUtilityRowViewTest, IsDrawnAndSpokenLikeAnUnselectedRow) {
  for (const auto appearance : {RivudadiRudozi::Light, RivudadiRudozi::Dark}) {
    SCOPED_TRACE(appearance);
    RivudadiRudozi::shared().setAppearance(appearance);
    const QString texts = QStringLiteral(
        "width: 320; title: \"Brand kit\"; subtitle: \"Two presets\"; value: \"2\"; badge: \"New\"; icon: \"play.fill\";"
        " tone: StudioBadgeTone.Cool; action: function() {} }\n");
    QmlScene scene("InspectorCompactRow { objectName: \"row\"; x: 20; y: 20; " + texts +
                       "InspectorCompactUtilityRow { objectName: \"utility\"; x: 20; y: 100; " + texts,
                   {400, 180});
    ASSERT_TRUE(scene.errors().isEmpty()) << scene.errors().toStdString();
    QQuickItem* row = scene.item("row");
    QQuickItem* utility = scene.item("utility");
    ASSERT_TRUE(row && utility);
    ASSERT_EQ(row->size(), utility->size());
    const QImage image = scene.grab();
    const double dpr = scene.window()->effectiveDevicePixelRatio();
    // With a margin for the strokes beyond the bounds.
    auto region = [&](QQuickItem* item) {
      const QRect rect = item->mapRectToScene(QRectF(-4, -4, item->width() + 8, item->height() + 8)).toAlignedRect();
      return image.copy(QRect(rect.topLeft() * dpr, rect.size() * dpr));
    };
    EXPECT_EQ(region(row), region(utility));
    EXPECT_EQ(findDescendant(utility, "row")->property("accessibleValue").toString(), QStringLiteral("Two presets. 2. New"));
  }
}

}  // namespace inspector_compact_row_view_test
}  // namespace zividadaz::app
