// The feedback card and the setup checklist as drawn: arrangements, texts, buttons and the
// actions they hand back.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <vector>

#include <QQuickItem>
#include <QSignalSpy>

#include "tests/app/design/QmlScene.h"

namespace zividadaz::app {
namespace workflow_panels_view_test {

using zividadaz::app::testing::QmlScene;
using zividadaz::app::testing::findDescendant;

const QString kImports = QStringLiteral("import Zividadaz.Shell");

// The visible descendant of `root` with this object name.
QQuickItem* visibleDescendant(QQuickItem* root, const QString& name) {
  if (root == nullptr) return nullptr;
  for (QQuickItem* child : root->childItems()) {
    if (child->objectName() == name && child->isVisible()) return child;
    if (QQuickItem* found = visibleDescendant(child, name)) return found;
  }
  return nullptr;
}

TEST(WorkflowPanelsViewTest, TheFeedbackCardFitsARowOrStacksAndHandsBackItsActionOncePerClick) {
  QmlScene scene(
      "WorkflowFeedbackPanel { objectName: \"wide\"; x: 10; y: 10; width: 860\n"
      "  insight: WorkflowPanels.insight(WorkflowFeedbackTone.Info, \"Export in progress\", \"Rendering\",\n"
      "    [\"42% complete\"], WorkflowFeedbackAction.CancelExport) }\n"
      "WorkflowFeedbackPanel { objectName: \"narrow\"; x: 10; y: 120; width: 220\n"
      "  insight: WorkflowPanels.insight(WorkflowFeedbackTone.Info, \"Export in progress\", \"Rendering\",\n"
      "    [\"42% complete\"], WorkflowFeedbackAction.CancelExport) }\n",
      {900, 420}, kImports);
  ASSERT_TRUE(scene.errors().isEmpty()) << scene.errors().toStdString();
  QQuickItem* wide = scene.item("wide");
  QQuickItem* narrow = scene.item("narrow");
  ASSERT_TRUE(wide && narrow);
  EXPECT_TRUE(wide->property("isWide").toBool());
  EXPECT_FALSE(narrow->property("isWide").toBool());

  for (QQuickItem* panel : {wide, narrow}) {
    SCOPED_TRACE(panel->objectName().toStdString());
    QQuickItem* badge = visibleDescendant(panel, "badge");
    QQuickItem* detail = visibleDescendant(panel, "detail");
    QQuickItem* button = visibleDescendant(panel, "actionButton");
    ASSERT_TRUE(badge && detail && button);
    EXPECT_EQ(badge->property("title").toString(), "Live");
    EXPECT_EQ(detail->property("text").toString(), QString::fromUtf8("Rendering \u2022 42% complete"));
    EXPECT_EQ(button->property("text").toString(), "Cancel Export");
    // Inside the card, below the badge or beside it.
    EXPECT_LE(panel->mapFromItem(button, QPointF(button->width(), button->height())).x(), panel->width());

    QSignalSpy handled(panel, SIGNAL(actionHandler(int)));
    zividadaz::app::testing::clickCentre(scene.window(), button);
    zividadaz::app::testing::clickCentre(scene.window(), button);
    ASSERT_EQ(handled.count(), 2);
    EXPECT_EQ(handled.at(0).at(0).toInt(), 0);  // cancelExport
  }
  // Stacked, the detail wraps instead of being cut after two lines.
  QQuickItem* narrowDetail = visibleDescendant(narrow, "detail");
  EXPECT_EQ(narrowDetail->property("maximumLineCount").toInt(), std::numeric_limits<int>::max());
}

TEST(WorkflowPanelsViewTest, ACardWithoutActionShowsNoButtonAndAnEmptyItemLeavesTheMessageAlone) {
  QmlScene scene(
      "WorkflowFeedbackPanel { objectName: \"wide\"; x: 10; y: 10; width: 860\n"
      "  insight: WorkflowPanels.insight(WorkflowFeedbackTone.Danger, \"Action required\", \"M\", [\"\"],\n"
      "    WorkflowFeedbackAction.None) }\n"
      "WorkflowFeedbackPanel { objectName: \"narrow\"; x: 10; y: 120; width: 120\n"
      "  insight: WorkflowPanels.insight(WorkflowFeedbackTone.Danger, \"Action required\", \"M\", [],\n"
      "    WorkflowFeedbackAction.None) }\n",
      {900, 420}, kImports);
  ASSERT_TRUE(scene.errors().isEmpty()) << scene.errors().toStdString();
  for (const char* name : {"wide", "narrow"}) {
    SCOPED_TRACE(name);
    QQuickItem* panel = scene.item(name);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(visibleDescendant(panel, "actionButton"), nullptr);
    EXPECT_EQ(visibleDescendant(panel, "detail")->property("text").toString(), "M");
    EXPECT_EQ(visibleDescendant(panel, "badge")->property("title").toString(), "Blocked");
  }
}

// The checklist's rows, top first.
std::vector<QQuickItem*> checklistRowsTopDown(QQuickItem* panel) {
  std::vector<QQuickItem*> rows;
  std::function<void(QQuickItem*)> collect = [&](QQuickItem* item) {
    for (QQuickItem* child : item->childItems()) {
      if (child->objectName() == "checklistRow") rows.push_back(child);
      collect(child);
    }
  };
  collect(panel);
  std::sort(rows.begin(), rows.end(), [](QQuickItem* a, QQuickItem* b) { return a->y() < b->y(); });
  return rows;
}

TEST(WorkflowPanelsViewTest, ChecklistRowsAreNumberedByPositionWithMarksBadgesAndButtons) {
  QmlScene scene(
      "RecordSetupChecklistPanel { objectName: \"panel\"; x: 10; y: 10; width: 560\n"
      "  steps: [\n"
      "    WorkflowPanels.step(\"record\", \"Start\", \"d\", false, WorkflowFeedbackAction.None),\n"
      "    WorkflowPanels.step(\"screen\", \"Screen\", \"d\", true, WorkflowFeedbackAction.GrantScreenPermission),\n"
      "    WorkflowPanels.step(\"source\", \"Source\", \"d\", false, WorkflowFeedbackAction.ChooseSource),\n"
      "    WorkflowPanels.step(\"other\", \"Other\", \"d\", true, WorkflowFeedbackAction.None)] }\n",
      {600, 520}, kImports);
  ASSERT_TRUE(scene.errors().isEmpty()) << scene.errors().toStdString();
  QQuickItem* panel = scene.item("panel");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(findDescendant(panel, "summaryBadge")->property("title").toString(), "2/4 complete");
  EXPECT_EQ(findDescendant(panel, "summaryBadge")->property("tone").toInt(), 4);  // warning

  const std::vector<QQuickItem*> rows = checklistRowsTopDown(panel);
  ASSERT_EQ(rows.size(), 4U);
  struct Expected {
    const char* number;  // empty: the check mark
    const char* badge;
    const char* button;  // empty: none
  };
  const Expected expected[] = {{"1", "Next", ""}, {"", "Done", "Review"}, {"3", "Next", "Choose"}, {"", "Done", ""}};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    QQuickItem* number = visibleDescendant(rows[i], "number");
    QQuickItem* check = visibleDescendant(rows[i], "checkmark");
    if (*expected[i].number) {
      ASSERT_NE(number, nullptr);
      EXPECT_EQ(number->property("text").toString(), expected[i].number);
      EXPECT_EQ(check, nullptr);
    } else {
      EXPECT_EQ(number, nullptr);
      EXPECT_NE(check, nullptr);
    }
    EXPECT_EQ(findDescendant(rows[i], "statusBadge")->property("title").toString(), expected[i].badge);
    QQuickItem* button = visibleDescendant(rows[i], "stepButton");
    if (*expected[i].button) {
      ASSERT_NE(button, nullptr);
      EXPECT_EQ(button->property("text").toString(), expected[i].button);
    } else {
      EXPECT_EQ(button, nullptr);
    }
  }

  QSignalSpy handled(panel, SIGNAL(actionHandler(int)));
  zividadaz::app::testing::clickCentre(scene.window(), visibleDescendant(rows[2], "stepButton"));
  ASSERT_EQ(handled.count(), 1);
  EXPECT_EQ(handled.at(0).at(0).toInt(), 1);  // chooseSource
}

// The item's bounds in scene coordinates.
QRectF sceneRect(QQuickItem* item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); }

TEST(WorkflowPanelsViewTest, ChecklistRowsTakeTheirWrappedDetailsHeightAndThePanelTakesItsRows) {
  // Narrow, with details long enough to wrap to several lines, with and without a button.
  QmlScene scene(
      "RecordSetupChecklistPanel { objectName: \"panel\"; x: 10; y: 10; width: 300\n"
      "  steps: [\n"
      "    WorkflowPanels.step(\"a\", \"Screen\", \"Zividadaz needs to see the screen before it can record a display, "
      "a window or an area of a display.\", false, WorkflowFeedbackAction.GrantScreenPermission),\n"
      "    WorkflowPanels.step(\"b\", \"Source\", \"Pick the display, window or area the next take records; the "
      "choice is kept for the takes after it.\", true, WorkflowFeedbackAction.None),\n"
      "    WorkflowPanels.step(\"c\", \"Record\", \"Short.\", false, WorkflowFeedbackAction.ChooseSource)] }\n",
      {340, 900}, kImports);
  ASSERT_TRUE(scene.errors().isEmpty()) << scene.errors().toStdString();
  QQuickItem* panel = scene.item("panel");
  ASSERT_NE(panel, nullptr);
  const std::vector<QQuickItem*> rows = checklistRowsTopDown(panel);
  ASSERT_EQ(rows.size(), 3U);

  const QRectF panelRect = sceneRect(panel);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    const QRectF row = sceneRect(rows[i]);
    QQuickItem* detail = findDescendant(rows[i], "detail");
    ASSERT_NE(detail, nullptr);
    const bool wraps = i < 2;
    if (wraps) {
      EXPECT_GE(detail->property("lineCount").toInt(), 3);
    }
    // Padded 8 on all sides around the marker, the texts and the button.
    for (const char* part : {"marker", "texts", "detail", "stepButton"}) {
      QQuickItem* item = visibleDescendant(rows[i], part);
      if (item == nullptr) continue;
      SCOPED_TRACE(part);
      const QRectF inner = sceneRect(item);
      EXPECT_GE(inner.top(), row.top() + 8 - 0.01);
      EXPECT_LE(inner.bottom(), row.bottom() - 8 + 0.01);
      EXPECT_GE(inner.left(), row.left() + 8 - 0.01);
      EXPECT_LE(inner.right(), row.right() - 8 + 0.01);
    }
    // A wrapped detail ends its row: nothing below it but the padding.
    if (wraps) {
      EXPECT_NEAR(sceneRect(detail).bottom(), row.bottom() - 8, 0.01);
    }
    // The panel holds the row, 10 in from its sides; rows are 8 apart and never overlap.
    EXPECT_GE(row.left(), panelRect.left() + 10 - 0.01);
    EXPECT_LE(row.right(), panelRect.right() - 10 + 0.01);
    if (i + 1 < rows.size()) {
      EXPECT_NEAR(sceneRect(rows[i + 1]).top(), row.bottom() + 8, 0.01);
    }
  }
  EXPECT_NEAR(panelRect.bottom(), sceneRect(rows.back()).bottom() + 10, 0.01);
}

TEST(WorkflowPanelsViewTest, AChecklistWithoutStepsShowsOnlyItsHeaderReadyToRecord) {
  QmlScene scene("RecordSetupChecklistPanel { objectName: \"panel\"; x: 10; y: 10; width: 400 }\n"
                 "RecordSetupChecklistPanel { objectName: \"built\"; x: 10; y: 120; width: 400\n"
                 "  steps: WorkflowPanels.checklist(1, 1, true, true) }\n",
                 {480, 600}, kImports);
  ASSERT_TRUE(scene.errors().isEmpty()) << scene.errors().toStdString();
  QQuickItem* panel = scene.item("panel");
  ASSERT_NE(panel, nullptr);
  QQuickItem* badge = findDescendant(panel, "summaryBadge");
  EXPECT_EQ(badge->property("title").toString(), "Ready to record");
  EXPECT_EQ(badge->property("tone").toInt(), 3);  // success
  EXPECT_EQ(visibleDescendant(panel, "checklistRow"), nullptr);
  EXPECT_LT(panel->height(), 80);
  EXPECT_EQ(findDescendant(scene.item("built"), "summaryBadge")->property("title").toString(), "Ready to record");
}

}  // namespace workflow_panels_view_test
}  // namespace zividadaz::app
