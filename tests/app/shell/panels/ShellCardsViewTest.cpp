// The preference card and the two strips as drawn: rules between cells, row and column forms,
// the readout's upper-cased label and its tone colours.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QQuickItem>
#include <algorithm>
#include <functional>
#include <vector>

#include "app/design/color/RivudadiRudozi.h"
#include "tests/app/design/QmlScene.h"

namespace zividadaz::app {
namespace shell_cards_view_test {

using zividadaz::app::testing::QmlScene;
using zividadaz::app::testing::findDescendant;

const QString kImports = QStringLiteral("import Zividadaz.Shell");

std::vector<QQuickItem*> named(QQuickItem* root, const QString& name) {
  std::vector<QQuickItem*> found;
  std::function<void(QQuickItem*)> walk = [&](QQuickItem* item) {
    for (QQuickItem* child : item->childItems()) {
      if (child->objectName() == name && child->isVisible()) found.push_back(child);
      walk(child);
    }
  };
  walk(root);
  return found;
}

const QString kThreeReadouts = QStringLiteral(
    "[{label: \"Library\", value: \"3 takes\", tone: StudioBadgeTone.Neutral},"
    " {label: \"Flow\", value: \"Recording\", tone: StudioBadgeTone.Danger},"
    " {label: \"Export\", value: \"Ready\", tone: StudioBadgeTone.Success}]");

TEST(ShellCardsViewTest, RulesSitBetweenCellsInsetInARowAndFullWidthInAColumn) {
  QmlScene scene(QStringLiteral(
                     "WorkspaceReadoutStrip { objectName: \"one\"; x: 10; y: 10; width: 300;"
                     " entries: [{label: \"Library\", value: \"3\", tone: StudioBadgeTone.Neutral}] }\n"
                     "WorkspaceReadoutStrip { objectName: \"row\"; x: 10; y: 90; width: 600; entries: %1 }\n"
                     "WorkspaceReadoutStrip { objectName: \"column\"; x: 10; y: 170; width: 300; axis: ShellStripAxis.Vertical;"
                     " entries: %1 }\n")
                     .arg(kThreeReadouts),
                 {640, 480}, kImports);
  ASSERT_TRUE(scene.errors().isEmpty()) << scene.errors().toStdString();
  EXPECT_TRUE(named(scene.item("one"), "stripDivider").empty());

  QQuickItem* row = scene.item("row");
  const auto cells = named(row, "readoutCell");
  const auto rowRules = named(row, "stripDivider");
  ASSERT_EQ(cells.size(), 3U);
  ASSERT_EQ(rowRules.size(), 2U);
  for (QQuickItem* cell : cells) {
    EXPECT_NEAR(cell->width(), (600 - 8 - 2) / 3.0, 1);
    EXPECT_DOUBLE_EQ(cell->mapToItem(row, QPointF(0, 0)).y(), 4);
  }
  for (QQuickItem* rule : rowRules) {
    EXPECT_DOUBLE_EQ(rule->width(), 1);
    EXPECT_DOUBLE_EQ(rule->y(), 4 + 6);
    EXPECT_NEAR(rule->height(), row->height() - 8 - 12, 0.5);
  }
  // Each rule lies between two cells.
  std::vector<double> ruleXs;
  for (QQuickItem* rule : rowRules) ruleXs.push_back(rule->x());
  std::sort(ruleXs.begin(), ruleXs.end());
  EXPECT_NEAR(ruleXs[0], 4 + cells[0]->width(), 1);
  EXPECT_NEAR(ruleXs[1], 4 + 2 * cells[0]->width() + 1, 1);

  QQuickItem* column = scene.item("column");
  const auto columnRules = named(column, "stripDivider");
  ASSERT_EQ(columnRules.size(), 2U);
  for (QQuickItem* rule : columnRules) {
    EXPECT_DOUBLE_EQ(rule->x(), 0);
    EXPECT_DOUBLE_EQ(rule->width(), 300);
    EXPECT_DOUBLE_EQ(rule->height(), 1);
  }
  for (QQuickItem* cell : named(column, "readoutCell")) EXPECT_DOUBLE_EQ(cell->width(), 300);
}

TEST(ShellCardsViewTest, AReadoutDrawsItsLabelUpperCasedReadsItAsGivenAndColoursByTone) {
  QmlScene scene(QStringLiteral("WorkspaceReadoutStrip { objectName: \"row\"; x: 10; y: 10; width: 600; entries: %1 }\n")
                     .arg(kThreeReadouts),
                 {640, 160}, kImports);
  ASSERT_TRUE(scene.errors().isEmpty()) << scene.errors().toStdString();
  auto cells = named(scene.item("row"), "readoutCell");
  ASSERT_EQ(cells.size(), 3U);
  std::sort(cells.begin(), cells.end(), [](QQuickItem* a, QQuickItem* b) { return a->x() < b->x(); });
  EXPECT_EQ(findDescendant(cells[0], "readoutLabel")->property("text").toString(), "LIBRARY");
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(cells[0]);
  ASSERT_NE(face, nullptr);
  EXPECT_EQ(face->text(QAccessible::Name), "Library");
  EXPECT_EQ(face->text(QAccessible::Description), "3 takes");
  const RivudadiRudozi& palette = RivudadiRudozi::shared();
  EXPECT_EQ(findDescendant(cells[0], "readoutValue")->property("color").value<QColor>(), palette.primaryText());
  EXPECT_EQ(findDescendant(cells[1], "readoutValue")->property("color").value<QColor>(), palette.danger());
  const QColor dot = findDescendant(cells[2], "readoutDot")->property("color").value<QColor>();
  EXPECT_EQ(dot.rgb(), palette.success().rgb());
  EXPECT_NEAR(dot.alphaF(), palette.success().alphaF() * 0.92, 0.005);
}

TEST(ShellCardsViewTest, ALongStepDetailMakesTheRowTallerAndTheCardAlwaysShowsItsEyebrow) {
  QmlScene scene(
      "WorkflowStepStrip { objectName: \"short\"; x: 10; y: 10; width: 600;"
      " steps: [{title: \"1. Record\", detail: \"Capture\"}, {title: \"2. Refine\", detail: \"Trim\"}] }\n"
      "WorkflowStepStrip { objectName: \"long\"; x: 10; y: 100; width: 600;"
      " steps: [{title: \"1. Record\", detail: \"Capture\"}, {title: \"2. Refine\", detail: \"Trim the take, zoom"
      " into the parts that matter, add captions and a background, then check the pacing once more\"}] }\n"
      "PreferenceCard { objectName: \"card\"; x: 10; y: 260; width: 400; title: \"Library\"; subtitle: \"Takes\"\n"
      "  Rectangle { objectName: \"content\"; width: 40; height: 20 } }\n",
      {640, 480}, kImports);
  ASSERT_TRUE(scene.errors().isEmpty()) << scene.errors().toStdString();
  EXPECT_GT(scene.item("long")->height(), scene.item("short")->height() + 10);
  // Cells are top-aligned: the short cell's title stays at the top.
  const auto titles = named(scene.item("long"), "stepTitle");
  ASSERT_EQ(titles.size(), 2U);
  EXPECT_DOUBLE_EQ(titles[0]->mapToScene({0, 0}).y(), titles[1]->mapToScene({0, 0}).y());

  QQuickItem* card = scene.item("card");
  QQuickItem* header = findDescendant(card, "header");
  ASSERT_TRUE(card && header);
  EXPECT_EQ(findDescendant(header, "eyebrow")->property("text").toString(), "WORKSPACE");
  EXPECT_FALSE(findDescendant(header, "badge")->isVisible());
  QQuickItem* content = scene.item("content");
  EXPECT_GT(content->mapToItem(card, QPointF(0, 0)).y(), header->mapToItem(card, QPointF(0, header->height())).y());
  EXPECT_DOUBLE_EQ(content->mapToItem(card, QPointF(0, 0)).x(), 14);
}

}  // namespace shell_cards_view_test
}  // namespace zividadaz::app
