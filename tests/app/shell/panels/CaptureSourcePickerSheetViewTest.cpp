// The source picker sheet as drawn and clicked: headings, counts, empty states, the clear button
// and what a click on a row reports.
#include <gtest/gtest.h>

#include <QQuickItem>
#include <algorithm>
#include <functional>
#include <vector>
#include <QSignalSpy>
#include <QTest>

#include "app/design/accessibility/FocusIndication.h"
#include "app/design/accessibility/FocusRing.h"
#include "app/design/accessibility/PageFocus.h"
#include "app/design/color/RivudadiRudozi.h"
#include "app/shell/panels/CaptureSourcePickerSheetModel.h"
#include "tests/app/design/QmlScene.h"

namespace zividadaz::app {
namespace capture_source_picker_sheet_view_test {

using zividadaz::app::testing::QmlScene;
using zividadaz::app::testing::findDescendant;

const QString kImports = QStringLiteral("import Zividadaz.Shell");

QString sheetWith(const QString& sources, const QString& selected = {}) {
  return QStringLiteral("CaptureSourcePickerSheet { objectName: \"sheet\"; width: 700; height: 580\n"
                        "  selectedSourceID: \"%1\"\n  sources: %2 }\n")
      .arg(selected, sources);
}

const QString kDesk = QStringLiteral(
    "[{id: \"display:1\", kind: \"display\", title: \"Built-in Display\", subtitle: \"1920 × 1080\"},\n"
    " {id: \"window:1\", kind: \"window\", title: \"Inbox\", subtitle: \"Mail\"},\n"
    " {id: \"window:2\", kind: \"window\", title: \"Drafts\", subtitle: \"Notes\"}]");

QString text(QQuickItem* root, const char* name) {
  QQuickItem* item = findDescendant(root, QString::fromLatin1(name));
  return item != nullptr ? item->property("text").toString() : QStringLiteral("<none>");
}

void typeInto(QQuickWindow* window, QQuickItem* field, const QString& text) {
  field->forceActiveFocus();
  for (const QChar c : text) QTest::keyClick(window, c.toLatin1());
}

TEST(CaptureSourcePickerSheetViewTest, WithoutSourcesTheListSaysSoInTheWarningColour) {
  QmlScene scene(sheetWith("[]"), {700, 580}, kImports);
  ASSERT_TRUE(scene.errors().isEmpty()) << scene.errors().toStdString();
  QQuickItem* sheet = scene.item("sheet");
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(text(sheet, "listHeading"), "Available sources");
  EXPECT_EQ(text(sheet, "countSummary"), "No matches");
  EXPECT_EQ(findDescendant(sheet, "countSummary")->property("color").value<QColor>(),
            RivudadiRudozi::shared().warning());
  EXPECT_TRUE(findDescendant(sheet, "emptyState")->isVisible());
  EXPECT_EQ(text(sheet, "emptyTitle"), "No capture sources are available.");
  EXPECT_EQ(text(sheet, "emptyMessage"), "Review permissions, refresh the source list, and try again.");
}

TEST(CaptureSourcePickerSheetViewTest, SearchingNarrowsTheListAndClearingRestoresIt) {
  QmlScene scene(sheetWith(kDesk), {700, 580}, kImports);
  ASSERT_TRUE(scene.errors().isEmpty()) << scene.errors().toStdString();
  QQuickItem* sheet = scene.item("sheet");
  ASSERT_NE(sheet, nullptr);
  QQuickItem* field = findDescendant(sheet, "searchField");
  QQuickItem* clear = findDescendant(sheet, "clearButton");
  ASSERT_TRUE(field && clear);
  EXPECT_EQ(text(sheet, "countSummary"), QString::fromUtf8("3 matches \u2022 1 displays \u2022 2 windows"));
  EXPECT_FALSE(clear->isVisible());

  // Blanks only: the clear button shows and the heading changes, the list stays whole.
  typeInto(scene.window(), field, "   ");
  EXPECT_TRUE(clear->isVisible());
  EXPECT_EQ(text(sheet, "listHeading"), "Search results");
  EXPECT_EQ(text(sheet, "countSummary"), QString::fromUtf8("3 matches \u2022 1 displays \u2022 2 windows"));

  field->setProperty("text", QString());
  typeInto(scene.window(), field, "built");
  EXPECT_EQ(text(sheet, "countSummary"), QString::fromUtf8("1 matches \u2022 1 displays \u2022 0 windows"));

  field->setProperty("text", QString());
  typeInto(scene.window(), field, "zzz");
  EXPECT_EQ(text(sheet, "countSummary"), "No matches");
  EXPECT_EQ(text(sheet, "emptyTitle"), "No sources match your search.");
  EXPECT_TRUE(findDescendant(sheet, "emptyState")->isVisible());
  EXPECT_EQ(findDescendant(sheet, "countSummary")->property("color").value<QColor>(),
            RivudadiRudozi::shared().warning());

  zividadaz::app::testing::clickCentre(scene.window(), clear);
  EXPECT_EQ(field->property("text").toString(), "");
  EXPECT_FALSE(clear->isVisible());
  EXPECT_EQ(text(sheet, "listHeading"), "Available sources");
  EXPECT_FALSE(findDescendant(sheet, "emptyState")->isVisible());
}

TEST(CaptureSourcePickerSheetViewTest, ClickingARowReportsItEveryTimeAndTheSheetStaysOpen) {
  QmlScene scene(sheetWith(kDesk, "window:2"), {700, 580}, kImports);
  ASSERT_TRUE(scene.errors().isEmpty()) << scene.errors().toStdString();
  QQuickItem* sheet = scene.item("sheet");
  ASSERT_NE(sheet, nullptr);
  ASSERT_TRUE(zividadaz::app::testing::waitFor([&] { return findDescendant(sheet, "sourceRow") != nullptr; }));

  // Rows in display order: the display, then Mail's window, then Notes'.
  std::vector<QQuickItem*> rows;
  std::function<void(QQuickItem*)> collect = [&](QQuickItem* item) {
    for (QQuickItem* child : item->childItems()) {
      if (child->objectName() == "sourceRow") rows.push_back(child);
      collect(child);
    }
  };
  collect(sheet);
  ASSERT_EQ(rows.size(), 3U);
  std::sort(rows.begin(), rows.end(),
            [](QQuickItem* a, QQuickItem* b) { return a->mapToScene({0, 0}).y() < b->mapToScene({0, 0}).y(); });
  EXPECT_EQ(text(rows[0], "sourceTitle"), "Built-in Display");
  EXPECT_EQ(text(rows[2], "sourceTitle"), "Drafts");
  EXPECT_EQ(findDescendant(rows[2], "marker")->property("name").toString(), "checkmark");
  EXPECT_EQ(findDescendant(rows[2], "tileSymbol")->property("name").toString(), "checkmark.circle.fill");
  EXPECT_EQ(findDescendant(rows[1], "marker")->property("name").toString(), "chevron.right");
  EXPECT_EQ(findDescendant(rows[1], "tileSymbol")->property("name").toString(), "macwindow");

  QSignalSpy selected(sheet, SIGNAL(select(QVariant)));
  ASSERT_TRUE(selected.isValid());
  QSignalSpy dismissed(sheet, SIGNAL(dismiss()));
  zividadaz::app::testing::clickCentre(scene.window(), rows[2]);
  zividadaz::app::testing::clickCentre(scene.window(), rows[2]);
  ASSERT_EQ(selected.count(), 2);
  EXPECT_EQ(selected.at(1).at(0).value<CaptureSourceRowValue>().id, "window:2");
  EXPECT_EQ(dismissed.count(), 0);
  EXPECT_TRUE(sheet->isVisible());

  QSignalSpy refreshed(sheet, SIGNAL(refresh()));
  zividadaz::app::testing::clickCentre(scene.window(), findDescendant(sheet, "refreshButton"));
  zividadaz::app::testing::clickCentre(scene.window(), findDescendant(sheet, "doneButton"));
  EXPECT_EQ(refreshed.count(), 1);
  EXPECT_EQ(dismissed.count(), 1);
}

// While every row fits, no scroll bar keeps its place unseen along the list's right edge: a press
// on a row's right end picks it.
TEST(CaptureSourcePickerSheetViewTest, ARowTakesAPressAtTheListsRightEdge) {
  QmlScene scene(sheetWith(kDesk), {700, 580}, kImports);
  ASSERT_TRUE(scene.errors().isEmpty()) << scene.errors().toStdString();
  QQuickItem* sheet = scene.item("sheet");
  ASSERT_NE(sheet, nullptr);
  ASSERT_TRUE(zividadaz::app::testing::waitFor([&] { return findDescendant(sheet, "sourceRow") != nullptr; }));
  QQuickItem* list = findDescendant(sheet, "sectionList");
  QQuickItem* row = findDescendant(sheet, "sourceRow");
  ASSERT_NE(list, nullptr);
  ASSERT_LE(list->property("contentHeight").toDouble(), list->height()) << "the rows do not all fit";
  const QPointF at(list->mapToScene(QPointF(list->width() - 4, 0)).x(), row->mapToScene(QPointF(0, row->height() / 2)).y());
  ASSERT_TRUE(row->contains(row->mapFromScene(at))) << "the row ends short of the list's right edge";

  QSignalSpy selected(sheet, SIGNAL(select(QVariant)));
  QTest::mouseClick(scene.window(), Qt::LeftButton, Qt::NoModifier, at.toPoint());
  EXPECT_EQ(selected.count(), 1);
}

// Floating over the window in a modal popup, as the main window shows it, the sheet shows the
// window's ring on the control Tab reached, over the sheet: a row before Return picks it.
TEST(CaptureSourcePickerSheetViewTest, TheControlTheKeyboardReachedIsRingedOverTheSheet) {
  QmlScene scene(QStringLiteral("Popup { objectName: \"popup\"; parent: Overlay.overlay; modal: true; focus: true\n"
                                "  visible: true; width: 700; height: 580; padding: 0\n"
                                "  contentItem: %1 }")
                     .arg(sheetWith(kDesk)),
                 {760, 640}, QStringLiteral("import QtQuick.Controls\nimport Zividadaz.Shell"));
  ASSERT_TRUE(scene.errors().isEmpty()) << scene.errors().toStdString();
  ASSERT_TRUE(zividadaz::app::testing::activateWindow(scene.window()));
  QQuickItem* root = scene.window()->contentItem();
  ASSERT_TRUE(zividadaz::app::testing::waitFor(
      [&] { return findDescendant(root, QStringLiteral("sourceRow")) != nullptr; }));
  const FocusRing* ring = FocusIndication::ringOf(*scene.window());
  EXPECT_TRUE(ring == nullptr || ring->target() == nullptr) << "no ring before the keyboard moved";

  QQuickItem* focused = nullptr;
  for (int press = 0; press < 8; ++press) {
    QTest::keyClick(scene.window(), Qt::Key_Tab);
    focused = scene.window()->activeFocusItem();
    if (focused != nullptr && focused->objectName() == QStringLiteral("sourceRow")) break;
  }
  ASSERT_NE(focused, nullptr);
  ASSERT_EQ(focused->objectName(), QStringLiteral("sourceRow"));
  ring = FocusIndication::ringOf(*scene.window());
  ASSERT_NE(ring, nullptr);
  EXPECT_EQ(ring->target(), focused);
  EXPECT_TRUE(ring->isVisible());
  EXPECT_EQ(ring->parentItem(), PageFocus::popupItemOf(focused)) << "drawn by the sheet's popup, over it";
  const QRectF row = focused->mapRectToScene(QRectF(0, 0, focused->width(), focused->height()));
  const QRectF drawn = ring->mapRectToScene(QRectF(0, 0, ring->width(), ring->height()));
  EXPECT_TRUE(drawn.contains(row)) << "around the row";
  const QImage picture = scene.grab();
  const QColor band = zividadaz::app::testing::pixelAt(
      picture, {row.center().x(), row.top() - FocusRing::kGap - 0.5}, scene.window()->effectiveDevicePixelRatio());
  EXPECT_TRUE(zividadaz::app::testing::closeTo(band, FocusRing::tones(RivudadiRudozi::shared().resolvedAppearance()).band))
      << "seen over the sheet";

  // A click elsewhere in the sheet (the search field) takes the ring off the row.
  zividadaz::app::testing::clickCentre(scene.window(), findDescendant(root, QStringLiteral("searchField")));
  EXPECT_NE(ring->target(), focused);
}

TEST(CaptureSourcePickerSheetViewTest, ASelectedIdMatchingNoSourceLeavesEveryRowUnselected) {
  QmlScene scene(sheetWith(kDesk, "window:99"), {700, 580}, kImports);
  ASSERT_TRUE(scene.errors().isEmpty()) << scene.errors().toStdString();
  QQuickItem* sheet = scene.item("sheet");
  ASSERT_TRUE(zividadaz::app::testing::waitFor([&] { return findDescendant(sheet, "sourceRow") != nullptr; }));
  std::function<void(QQuickItem*)> check = [&](QQuickItem* item) {
    for (QQuickItem* child : item->childItems()) {
      if (child->objectName() == "sourceRow") {
        EXPECT_FALSE(child->property("isSelected").toBool());
      }
      check(child);
    }
  };
  check(sheet);
}

}  // namespace capture_source_picker_sheet_view_test
}  // namespace zividadaz::app
