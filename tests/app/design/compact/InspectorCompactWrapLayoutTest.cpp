// The wrapping layout as an item: children at their implicit sizes, wrapping within a given width,
// one row without one, and hidden children and repeaters taking no place.
#include <gtest/gtest.h>

#include <QQuickItem>

#include "tests/app/design/QmlScene.h"

namespace zividadaz::app {
namespace inspector_compact_wrap_layout_test {

using zividadaz::app::testing::QmlScene;

QString box(const char* name, int width, int height) {
  return QStringLiteral("Item { objectName: \"%1\"; implicitWidth: %2; implicitHeight: %3 }\n")
      .arg(QString::fromLatin1(name))
      .arg(width)
      .arg(height);
}

QString layout(const QString& widthAttribute, const QString& children) {
  return QStringLiteral("InspectorCompactWrapLayout { objectName: \"layout\"; itemSpacing: 6; rowSpacing: 4; %1\n%2}\n")
      .arg(widthAttribute, children);
}

QRectF frameOf(const QmlScene& scene, const char* name) {
  QQuickItem* item = scene.item(QString::fromLatin1(name));
  return item == nullptr ? QRectF() : QRectF(item->position(), item->size());
}

QSizeF arranged(QmlScene& scene) {
  QQuickItem* item = scene.item("layout");
  item->ensurePolished();
  return {item->implicitWidth(), item->implicitHeight()};
}

TEST(InspectorCompactWrapLayoutTest, ThreeOf40WrapBetween132And131) {
  const QString children = box("a", 40, 20) + box("b", 40, 20) + box("c", 40, 20);
  QmlScene fits(layout("width: 132", children));
  ASSERT_TRUE(fits.errors().isEmpty()) << fits.errors().toStdString();
  EXPECT_EQ(arranged(fits), QSizeF(132, 20));
  EXPECT_EQ(frameOf(fits, "c"), QRectF(92, 0, 40, 20));

  QmlScene wraps(layout("width: 131", children));
  ASSERT_TRUE(wraps.errors().isEmpty()) << wraps.errors().toStdString();
  EXPECT_EQ(arranged(wraps), QSizeF(86, 44));
  EXPECT_EQ(frameOf(wraps, "c"), QRectF(0, 24, 40, 20));
}

TEST(InspectorCompactWrapLayoutTest, LimitsAndTheirAbsence) {
  const QString children = box("a", 30, 10) + box("b", 200, 16) + box("c", 20, 8);
  struct Case {
    const char* name;
    QString width;
    QSizeF size;
    QRectF b;
  };
  const Case cases[] = {
      {"a limit of 0: one column", "width: 0", {200, 42}, {0, 14, 200, 16}},
      {"no width: one row", "", {262, 16}, {36, 0, 200, 16}},
      {"a child wider than the limit sits alone", "width: 100", {200, 42}, {0, 14, 200, 16}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QmlScene scene(layout(c.width, children));
    ASSERT_TRUE(scene.errors().isEmpty()) << scene.errors().toStdString();
    EXPECT_EQ(arranged(scene), c.size);
    EXPECT_EQ(frameOf(scene, "b"), c.b);
  }
}

TEST(InspectorCompactWrapLayoutTest, EmptyHiddenAndRepeatedChildren) {
  QmlScene empty(layout("", ""));
  ASSERT_TRUE(empty.errors().isEmpty()) << empty.errors().toStdString();
  EXPECT_EQ(arranged(empty), QSizeF(0, 0));

  QmlScene mixed(layout("width: 300", box("a", 30, 10) +
                                          "Item { objectName: \"hidden\"; visible: false; implicitWidth: 50;"
                                          " implicitHeight: 50 }\n"
                                          "Repeater { model: 2; Item { objectName: \"r\" + index;"
                                          " implicitWidth: 10; implicitHeight: 12 } }\n"));
  ASSERT_TRUE(mixed.errors().isEmpty()) << mixed.errors().toStdString();
  EXPECT_EQ(arranged(mixed), QSizeF(30 + 6 + 10 + 6 + 10, 12));
  EXPECT_EQ(frameOf(mixed, "r0"), QRectF(36, 0, 10, 12));
  EXPECT_EQ(frameOf(mixed, "r1"), QRectF(52, 0, 10, 12));
}

TEST(InspectorCompactWrapLayoutTest, FollowsChangesOfWidthAndOfItsChildren) {
  QmlScene scene(layout("width: 132", box("a", 40, 20) + box("b", 40, 20) + box("c", 40, 20)));
  ASSERT_TRUE(scene.errors().isEmpty()) << scene.errors().toStdString();
  EXPECT_EQ(arranged(scene), QSizeF(132, 20));
  scene.item("c")->setImplicitWidth(41);
  EXPECT_EQ(arranged(scene), QSizeF(86, 44));
  EXPECT_EQ(frameOf(scene, "c"), QRectF(0, 24, 41, 20));
  scene.item("layout")->setWidth(200);
  EXPECT_EQ(arranged(scene), QSizeF(133, 20));
  scene.item("b")->setVisible(false);
  EXPECT_EQ(arranged(scene), QSizeF(87, 20));
}

}  // namespace inspector_compact_wrap_layout_test
}  // namespace zividadaz::app
