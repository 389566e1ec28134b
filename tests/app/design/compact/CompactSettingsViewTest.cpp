// The settings building blocks as built: what an absent text leaves out, how rows and dividers
// stack, how a row and an action group give way when narrow, and the middle-cut secondary value.
#include <gtest/gtest.h>

#include <QQuickItem>
#include <QVariant>

#include "tests/app/design/QmlScene.h"

namespace zividadaz::app {
namespace compact_settings_view_test {

using zividadaz::app::testing::findDescendant;
using zividadaz::app::testing::QmlScene;

QRectF sceneRect(QQuickItem* item) {
  return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

// A fixed-size stand-in for a caller's control.
QString block(const char* name, int width, int height) {
  return QStringLiteral("Rectangle { objectName: \"%1\"; implicitWidth: %2; implicitHeight: %3; color: \"red\" }")
      .arg(QString::fromLatin1(name))
      .arg(width)
      .arg(height);
}

TEST(CompactSettingsViewTest, AnAbsentOrEmptyBadgeOrSupportingTextTakesNoRoom) {
  QmlScene scene(
      "Column { width: 400; spacing: 10\n"
      "  CompactSettingsSection { objectName: \"bare\"; title: \"Storage\"; badgeTitle: \"\"; supportingText: \"\"\n"
      "    " + block("content", 100, 20) + " }\n"
      "  CompactSettingsSection { objectName: \"full\"; title: \"Storage\"; badgeTitle: \"Ready\";"
      " badgeTone: StudioBadgeTone.Success; supportingText: \"Where new recordings are saved.\"\n"
      "    " + block("fullContent", 100, 20) + " }\n"
      "}\n",
      {480, 300});
  ASSERT_TRUE(scene.errors().isEmpty()) << scene.errors().toStdString();
  QQuickItem* bare = scene.item("bare");
  QQuickItem* full = scene.item("full");
  ASSERT_TRUE(bare && full);
  EXPECT_DOUBLE_EQ(bare->width(), 400);

  QQuickItem* header = findDescendant(bare, "header");
  EXPECT_FALSE(findDescendant(header, "badge")->isVisible());
  EXPECT_FALSE(findDescendant(bare, "supportingText")->isVisible());
  // Padding 12, the header, 8, the content, padding 12: no second line and no second 8.
  const QRectF content = sceneRect(scene.item("content"));
  const QRectF card = sceneRect(bare);
  EXPECT_DOUBLE_EQ(content.left() - card.left(), 12);
  EXPECT_DOUBLE_EQ(content.top() - card.top(), 12 + header->height() + 8);
  EXPECT_DOUBLE_EQ(card.bottom() - content.bottom(), 12);

  // With both: the badge at the header's right end, the text between header and content.
  QQuickItem* badge = findDescendant(findDescendant(full, "header"), "badge");
  ASSERT_TRUE(badge->isVisible());
  EXPECT_DOUBLE_EQ(sceneRect(badge).right(), sceneRect(full).right() - 12);
  QQuickItem* supporting = findDescendant(full, "supportingText");
  ASSERT_TRUE(supporting->isVisible());
  EXPECT_DOUBLE_EQ(sceneRect(scene.item("fullContent")).top(), sceneRect(supporting).bottom() + 8);
  EXPECT_EQ(full->property("accessibleValue").toString(), QStringLiteral("Where new recordings are saved.. Ready"));
}

TEST(CompactSettingsViewTest, RowsAcrossADividerAre15Apart) {
  QmlScene scene(
      "CompactSettingsStack { width: 400\n"
      "  CompactSettingsRow { objectName: \"first\"; title: \"Folder\"; primaryValue: \"~/Videos\" }\n"
      "  CompactSettingsDivider { objectName: \"divider\" }\n"
      "  CompactSettingsRow { objectName: \"second\"; title: \"Appearance\"; statusTitle: \"Dark\" }\n"
      "}\n",
      {480, 300});
  ASSERT_TRUE(scene.errors().isEmpty()) << scene.errors().toStdString();
  QQuickItem* first = scene.item("first");
  QQuickItem* second = scene.item("second");
  ASSERT_TRUE(first && second);
  const QRectF firstDetail = sceneRect(findDescendant(first, "detailBlock"));
  const QRectF secondDetail = sceneRect(findDescendant(second, "detailBlock"));
  EXPECT_DOUBLE_EQ(secondDetail.top() - firstDetail.bottom(), 15);
  EXPECT_DOUBLE_EQ(scene.item("divider")->height(), 3);
  EXPECT_DOUBLE_EQ(first->width(), 400);

  // A row with only a title shows the title line alone, with its badge.
  EXPECT_FALSE(findDescendant(second, "primaryValue")->isVisible());
  EXPECT_FALSE(findDescendant(second, "secondaryValue")->isVisible());
  QQuickItem* badge = findDescendant(second, "badge");
  ASSERT_TRUE(badge->isVisible());
  EXPECT_NEAR(sceneRect(badge).left() - sceneRect(findDescendant(second, "title")).right(), 8, 0.01);
}

TEST(CompactSettingsViewTest, ANarrowRowPutsItsControlUnderTheDetailsFlushRight) {
  QmlScene scene(
      "CompactSettingsRow { objectName: \"wide\"; width: 460; title: \"Project folder\";"
      " primaryValue: \"Recordings\"\n  " + block("wideControl", 120, 30) + " }\n"
      "CompactSettingsRow { objectName: \"narrow\"; y: 100; width: 200; title: \"Project folder\";"
      " primaryValue: \"Recordings in the videos folder\"\n  " + block("narrowControl", 120, 30) + " }\n",
      {480, 300});
  ASSERT_TRUE(scene.errors().isEmpty()) << scene.errors().toStdString();
  QQuickItem* wide = scene.item("wide");
  QQuickItem* narrow = scene.item("narrow");
  ASSERT_TRUE(wide && narrow);

  const QRectF wideRow = sceneRect(wide);
  const QRectF wideControl = sceneRect(scene.item("wideControl"));
  const QRectF wideDetail = sceneRect(findDescendant(wide, "detailBlock"));
  EXPECT_DOUBLE_EQ(wideControl.right(), wideRow.right());
  EXPECT_DOUBLE_EQ(wideControl.top(), wideDetail.top());
  EXPECT_DOUBLE_EQ(wideControl.left() - wideDetail.right(), 12);

  const QRectF narrowRow = sceneRect(narrow);
  const QRectF narrowControl = sceneRect(scene.item("narrowControl"));
  const QRectF narrowDetail = sceneRect(findDescendant(narrow, "detailBlock"));
  EXPECT_DOUBLE_EQ(narrowControl.right(), narrowRow.right());
  EXPECT_DOUBLE_EQ(narrowControl.top() - narrowDetail.bottom(), 8);
  EXPECT_DOUBLE_EQ(narrowDetail.width(), 200);
  EXPECT_DOUBLE_EQ(narrowRow.bottom() - narrowControl.bottom(), 6);
}

TEST(CompactSettingsViewTest, AnActionGroupThatDoesNotFitStacksRightAligned) {
  auto buttons = [](const char* prefix) {
    const QString p = QString::fromLatin1(prefix);
    return block(qPrintable(p + "a"), 90, 24) + "\n" + block(qPrintable(p + "b"), 60, 24) + "\n" +
           block(qPrintable(p + "c"), 70, 24);
  };
  QmlScene scene("CompactSettingsActionGroup { objectName: \"roomy\"; width: implicitWidth\n" + buttons("r") +
                     " }\n"
                     "CompactSettingsActionGroup { objectName: \"tight\"; y: 60; width: 150\n" +
                     buttons("t") + " }\n",
                 {480, 300});
  ASSERT_TRUE(scene.errors().isEmpty()) << scene.errors().toStdString();
  QQuickItem* roomy = scene.item("roomy");
  QQuickItem* tight = scene.item("tight");
  ASSERT_TRUE(roomy && tight);
  EXPECT_DOUBLE_EQ(roomy->implicitWidth(), 90 + 6 + 60 + 6 + 70);
  EXPECT_DOUBLE_EQ(sceneRect(scene.item("rb")).left() - sceneRect(scene.item("ra")).right(), 6);
  EXPECT_DOUBLE_EQ(sceneRect(scene.item("rb")).top(), sceneRect(scene.item("ra")).top());

  const QRectF group = sceneRect(tight);
  const QRectF a = sceneRect(scene.item("ta"));
  const QRectF b = sceneRect(scene.item("tb"));
  const QRectF c = sceneRect(scene.item("tc"));
  for (const QRectF& button : {a, b, c}) EXPECT_DOUBLE_EQ(button.right(), group.right());
  EXPECT_DOUBLE_EQ(b.top() - a.bottom(), 6);
  EXPECT_DOUBLE_EQ(c.top() - b.bottom(), 6);
  EXPECT_DOUBLE_EQ(tight->height(), 3 * 24 + 2 * 6);
}

TEST(CompactSettingsViewTest, AnActionGroupInANarrowRowStacksUnderTheDetails) {
  QmlScene scene(
      "CompactSettingsStatusRow { objectName: \"row\"; width: 180; title: \"Microphone\"; summary: \"Blocked\";"
      " badgeTitle: \"Denied\"; badgeTone: StudioBadgeTone.Danger\n"
      "  CompactSettingsActionGroup { objectName: \"group\"\n" + block("a", 110, 24) + "\n" + block("b", 110, 24) +
          " } }\n",
      {480, 300});
  ASSERT_TRUE(scene.errors().isEmpty()) << scene.errors().toStdString();
  QQuickItem* row = scene.item("row");
  ASSERT_NE(row, nullptr);
  // The status row's badge shows without a detail.
  EXPECT_TRUE(findDescendant(row, "badge")->isVisible());
  EXPECT_FALSE(findDescendant(row, "detail")->isVisible());
  const QRectF a = sceneRect(scene.item("a"));
  const QRectF b = sceneRect(scene.item("b"));
  EXPECT_DOUBLE_EQ(b.top() - a.bottom(), 6);
  EXPECT_DOUBLE_EQ(a.right(), sceneRect(row).right());
  EXPECT_DOUBLE_EQ(a.top() - sceneRect(findDescendant(row, "summary")).bottom(), 8);
}

TEST(CompactSettingsViewTest, ALongSecondaryValueShowsThreeLinesKeepingBothEnds) {
  QString path = QStringLiteral("/home/ada/Videos/Zividadaz");
  for (int i = 0; i < 30; ++i) path += QStringLiteral("/folder-%1").arg(i);
  path += QStringLiteral("/final-cut.mov");
  QmlScene scene(QStringLiteral("CompactSettingsRow { objectName: \"row\"; width: 260; title: \"Last export\";"
                                " secondaryValue: \"%1\" }\n")
                     .arg(path),
                 {480, 300});
  ASSERT_TRUE(scene.errors().isEmpty()) << scene.errors().toStdString();
  QQuickItem* value = findDescendant(scene.item("row"), "secondaryValue");
  ASSERT_NE(value, nullptr);
  EXPECT_EQ(value->property("lineCount").toInt(), 3);
  const QString shown = value->property("text").toString();
  EXPECT_TRUE(shown.startsWith(QStringLiteral("/home/ada/Videos/")));
  EXPECT_TRUE(shown.endsWith(QStringLiteral("final-cut.mov")));
  EXPECT_TRUE(shown.contains(QChar(0x2026)));
  EXPECT_TRUE(value->property("readOnly").toBool());
  EXPECT_TRUE(value->property("selectByMouse").toBool());
  EXPECT_EQ(scene.item("row")->property("accessibleValue").toString(), path);
}

}  // namespace compact_settings_view_test
}  // namespace zividadaz::app
