// The Cursor module's open advanced group decides which rows to build with the module before the
// texts and grids above it are laid out. Counting each part at its least height (a chip grid by
// its chips, a stepper with its presets), a row the window cannot show is left for the frames
// after, and every row the window shows is built at once.
#include <gtest/gtest.h>

#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <algorithm>
#include <memory>
#include <vector>

#include "app/editor/workspace/EditorViewState.h"
#include "app/editor/workspace/EditorWorkspaceModel.h"
#include "tests/app/design/QmlScene.h"
#include "tests/app/editor/WorkspaceFixture.h"

namespace zividadaz::app {
namespace cursor_advanced_rows_view_test {

using zividadaz::app::testing::findDescendant;
using zividadaz::app::testing::QmlScene;
using zividadaz::app::testing::waitFor;
using zividadaz::testing::WorkspaceFixture;

// Every row present (manual glyphs, a loop at the end, an excluded cursor), the group open unless
// said otherwise, in a
// window `height` high whose engine incubates through it, as the application's does.
struct CursorScene {
  explicit CursorScene(int height, bool groupOpen = true) {
    EditsDocument edits;
    CursorStyle& style = edits.timeline.cursorTrack.style;
    style.hideWhenIdle = true;
    style.glyphSelectionMode = CursorGlyphSelectionMode::manual;
    style.endBehavior = CursorEndBehavior::loopTail;
    model = fixture.open(zividadaz::testing::eventsUntil(6), std::move(edits));
    viewState.setWorkspace(model.get());
    viewState.setProperty("isCursorAdvancedExpanded", groupOpen);
    scene = std::make_unique<QmlScene>(
        QStringLiteral("Loader { objectName: \"moduleLoader\"; active: false; width: 312\n"
                       "  sourceComponent: Component { CursorInspector { objectName: \"module\"; workspace: testWorkspace;"
                       " viewState: testViewState; moduleDescription: \"Tune pointer rendering, cleanup, and focus-aware"
                       " hiding without leaving the editor.\"; reduceMotion: true } } }"),
        QSize(332, height), QStringLiteral("import Zividadaz.Editor"), [this](QQmlEngine& engine) {
          engine.rootContext()->setContextProperty(QStringLiteral("testWorkspace"), model.get());
          engine.rootContext()->setContextProperty(QStringLiteral("testViewState"), &viewState);
        });
    if (!scene->errors().isEmpty()) return;
    qmlEngine(scene->window())->setIncubationController(scene->window()->incubationController());
    scene->item(QStringLiteral("moduleLoader"))->setProperty("active", true);
  }

  // The row views of the open group, in order.
  QList<QQuickItem*> rowViews() const {
    QQuickItem* content = findDescendant(scene->item(QStringLiteral("module")), QStringLiteral("content"));
    auto* column = content != nullptr ? content->property("item").value<QQuickItem*>() : nullptr;
    return column != nullptr ? column->childItems() : QList<QQuickItem*>{};
  }

  WorkspaceFixture fixture;
  std::unique_ptr<EditorWorkspaceModel> model;
  EditorViewState viewState;
  std::unique_ptr<QmlScene> scene;
};

bool built(const QQuickItem* rowView) { return rowView->property("item").value<QQuickItem*>() != nullptr; }
// Neither built nor being built (a loader's status Loader.Null).
bool untouched(const QQuickItem* rowView) { return !built(rowView) && rowView->property("status").toInt() == 0; }

TEST(CursorAdvancedRowsViewTest, RowsTheWindowCannotShowWaitAndThoseItShowsAreBuiltAtOnce) {
  // Heights of the inspector's scroll area, from a short window to the bench's.
  for (const int height : {420, 560, 720}) {
    SCOPED_TRACE(height);
    CursorScene made(height);
    ASSERT_TRUE(made.scene->errors().isEmpty()) << made.scene->errors().toStdString();
    const QList<QQuickItem*> first = made.rowViews();
    ASSERT_FALSE(first.isEmpty());
    std::vector<bool> builtAtOnce;
    for (QQuickItem* row : first) builtAtOnce.push_back(built(row));

    // Laid out with every row built: where each one ends up.
    ASSERT_TRUE(waitFor([&] {
      const QList<QQuickItem*> rows = made.rowViews();
      return std::all_of(rows.begin(), rows.end(), [](QQuickItem* row) { return !row->isVisible() || built(row); });
    }));
    made.scene->grab();
    const QList<QQuickItem*> laidOut = made.rowViews();
    ASSERT_EQ(laidOut.size(), first.size());
    int late = 0;
    for (qsizetype i = 0; i < laidOut.size(); ++i) {
      if (!laidOut[i]->isVisible()) continue;
      const double top = laidOut[i]->mapToScene(QPointF(0, 0)).y();
      if (top < height) {
        EXPECT_TRUE(builtAtOnce[static_cast<std::size_t>(i)]) << "row " << i << " at " << top << " is in the window";
      } else {
        ++late;
      }
      // The sixteen glyph chips and the rows after them lie below every one of these windows.
      if (laidOut[i]->property("item").value<QQuickItem*>()->objectName() == QStringLiteral("Manual glyph")) {
        EXPECT_FALSE(builtAtOnce[static_cast<std::size_t>(i)]) << "the glyph row at " << top;
      }
    }
    EXPECT_GT(late, 0);
  }
}

// A row left for later is not even started until the module's first frame has begun: building it
// in the event loop's turns before that frame would hold the frame back.
TEST(CursorAdvancedRowsViewTest, RowsLeftForLaterStartOnlyOnceTheModulesFrameHasBegun) {
  CursorScene made(560);
  ASSERT_TRUE(made.scene->errors().isEmpty()) << made.scene->errors().toStdString();
  const QList<QQuickItem*> rows = made.rowViews();
  ASSERT_GT(rows.size(), 6);
  EXPECT_TRUE(built(rows.front()));
  EXPECT_TRUE(untouched(rows[6]));  // the glyph row
  ASSERT_TRUE(waitFor([&] { return built(rows[6]); }));
}

// The group opened by a click after the module's first frame decides as the module's making
// does: the rows the window cannot show come in the frames after. Each row keeps its decision (an
// edit republishes every row and decides nothing), and opening the group again decides afresh.
TEST(CursorAdvancedRowsViewTest, OpeningTheGroupLaterLeavesTheRowsBelowTheWindowForLater) {
  CursorScene made(560, /*groupOpen=*/false);
  ASSERT_TRUE(made.scene->errors().isEmpty()) << made.scene->errors().toStdString();
  const auto glyphRow = [&]() -> QQuickItem* {
    const QList<QQuickItem*> rows = made.rowViews();
    return rows.size() > 6 ? rows[6] : nullptr;  // the rows' order: the glyph row is the seventh
  };
  made.scene->grab();  // the module's first frame
  EXPECT_EQ(glyphRow(), nullptr);
  // As the header's click asks, without turning the event loop (which would let the incubation go on).
  QQuickItem* advanced = findDescendant(made.scene->item(QStringLiteral("module")), QStringLiteral("advanced"));
  ASSERT_NE(advanced, nullptr);
  const auto toggle = [&] { QMetaObject::invokeMethod(advanced, "toggleRequested"); };
  for (int opened = 0; opened < 2; ++opened) {
    SCOPED_TRACE(opened);
    toggle();
    ASSERT_NE(glyphRow(), nullptr);
    EXPECT_TRUE(built(made.rowViews().front()));
    EXPECT_TRUE(untouched(glyphRow()));
    ASSERT_TRUE(waitFor([&] { return built(glyphRow()); }));
    made.model->setCursorSizeMultiplier(1.6 + 0.1 * opened);  // an edit: every row republished
    EXPECT_TRUE(built(glyphRow()));
    toggle();
    ASSERT_TRUE(waitFor([&] { return made.rowViews().isEmpty(); }));
  }
}
}  // namespace cursor_advanced_rows_view_test
}  // namespace zividadaz::app
