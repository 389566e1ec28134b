// The editor tab's view in a window: its layouts, the preview stage's states, the toolbar, the
// inspector handle's look, the keyboard commands and the small controls, driven with QTest input
// and probed pixel by pixel. Each state's picture is also written to screenshots/editor-view/
// under the working folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QQmlContext>
#include <QQmlProperty>
#include <QQuickItem>
#include <QTest>

#include <chrono>
#include <memory>

#include "app/design/color/RivudadiRudozi.h"
#include "app/editor/workspace/EditorViewState.h"
#include "app/editor/workspace/EditorWorkspaceModel.h"
#include "app/shortcuts/MemoryShortcutConfigurationStore.h"
#include "app/shortcuts/ShortcutManager.h"
#include "tests/app/design/QmlScene.h"
#include "tests/app/editor/WorkspaceFixture.h"

namespace zividadaz::app {
namespace editor_workspace_view_test {

using zividadaz::app::testing::QmlScene;
using zividadaz::app::testing::blendOver;
using zividadaz::app::testing::clickCentre;
using zividadaz::app::testing::closeTo;
using zividadaz::app::testing::findDescendant;
using zividadaz::app::testing::pixelAt;
using zividadaz::testing::WorkspaceFixture;
using zividadaz::testing::eventsUntil;

constexpr const char* kImports = "import QtQuick.Controls\nimport Zividadaz\nimport Zividadaz.Editor";

// The view as its creator builds it, with a text field beside it for typing.
QString viewContent(bool reduceMotion = true) {
  return QStringLiteral(R"(
EditorWorkspaceView {
  id: view
  objectName: "view"
  width: parent.width
  reduceMotion: %1
  workspace: testWorkspace
  shortcutManager: testShortcuts
  canExport: true
  isExporting: false
  isBusy: false
  isPreviewMaximized: false
  isPreviewUndocked: false
  property int opened: 0
  property int exported: 0
  property int focused: 0
  onOpenProjectRequested: opened += 1
  onExportRequested: exported += 1
  onFocusUndockedPreviewRequested: focused += 1
  onPreviewMaximizedChangeRequested: maximized => isPreviewMaximized = maximized
  onTogglePreviewUndockedRequested: isPreviewUndocked = !isPreviewUndocked
}
TextField { objectName: "field"; x: 10; y: parent.height - 40; width: 200 }
)")
      .arg(reduceMotion ? "true" : "false");
}

// A workspace, the application's bindings and the view over them in a window of `size`.
struct ViewScene {
  explicit ViewScene(QSize size, bool reduceMotion = true, double duration = 12.5)
      : model(fixture.open(eventsUntil(duration), zividadaz::testing::editsWithZoom(1, 2))) {
    scene = std::make_unique<QmlScene>(viewContent(reduceMotion), size, QString::fromLatin1(kImports),
                                       [this](QQmlEngine& engine) {
                                         engine.rootContext()->setContextProperty("testWorkspace", model.get());
                                         engine.rootContext()->setContextProperty("testShortcuts", &shortcuts);
                                       });
  }

  QQuickItem* view() const { return scene->item("view"); }
  EditorViewState* state() const { return view()->property("viewState").value<EditorViewState*>(); }
  QQuickItem* item(const char* name) const { return scene->item(QString::fromLatin1(name)); }
  // Makes the window the focus window, so window shortcuts can fire.
  bool activate() const {
    return zividadaz::app::testing::activateWindow(scene->window());
  }
  void shoot(const char* name) {
    QDir().mkpath(QStringLiteral("screenshots/editor-view"));
    scene->grab().save(QStringLiteral("screenshots/editor-view/%1.png").arg(QString::fromLatin1(name)));
  }

  WorkspaceFixture fixture;
  std::unique_ptr<EditorWorkspaceModel> model;
  ShortcutManager shortcuts{std::make_unique<MemoryShortcutConfigurationStore>()};
  std::unique_ptr<QmlScene> scene;
};

QString accessible(QQuickItem* item, const char* property) {
  return QQmlProperty(item, QStringLiteral("Accessible.") + QString::fromLatin1(property), qmlContext(item))
      .read()
      .toString();
}

TEST(EditorWorkspaceViewTest, WideWindowsPutTheInspectorBesideThePreviewAndNarrowOnesBelowIt) {
  struct Case {
    const char* name;
    QSize size;
    bool sideBySide;
  };
  for (const Case c : {Case{"wide", {1440, 900}, true}, Case{"threshold", {1180, 800}, true},
                       Case{"stacked", {1179, 800}, false}}) {
    SCOPED_TRACE(c.name);
    ViewScene s(c.size);
    ASSERT_TRUE(s.scene->errors().isEmpty()) << s.scene->errors().toStdString();
    EXPECT_EQ(s.state()->hostWidth(), c.size.width());
    QQuickItem* handle = s.item("inspectorResizeHandle");
    QQuickItem* preview = s.item("previewSection");
    QQuickItem* inspector = s.item("inspectorColumn");
    EXPECT_EQ(handle->isVisible(), c.sideBySide);
    if (c.sideBySide) {
      EXPECT_EQ(inspector->width(), 332);
      EXPECT_EQ(preview->width() + 12 + 332, s.view()->width());
      EXPECT_EQ(inspector->y(), preview->y());
    } else {
      EXPECT_EQ(preview->width(), s.view()->width());
      EXPECT_GT(inspector->y(), preview->y() + preview->height());
    }
    EXPECT_EQ(s.item("previewCanvas")->height(), 336);
    EXPECT_EQ(s.item("summary")->property("text").toString(),
              QStringLiteral("Duration 12.50s \u2022 Export 16:9 \u2022 1 zoom"));
    EXPECT_EQ(s.item("title")->property("text").toString(), QStringLiteral("session"));
    s.shoot(c.name);
  }
}

TEST(EditorWorkspaceViewTest, TheStageMaximisesRestoresAndShowsTheUndockedNotice) {
  ViewScene s({1440, 900});
  ASSERT_TRUE(s.scene->errors().isEmpty()) << s.scene->errors().toStdString();
  QQuickItem* first = s.item("stageFirstButton");
  QQuickItem* second = s.item("stageSecondButton");
  EXPECT_EQ(first->property("symbol").toString(), QStringLiteral("arrow.up.left.and.arrow.down.right"));

  clickCentre(s.scene->window(), first);
  EXPECT_TRUE(s.view()->property("isPreviewMaximized").toBool());
  // Maximised, the canvas takes the height the page's other rows leave it.
  const double maximised = s.item("previewCanvas")->height();
  EXPECT_GT(maximised, 600);
  EXPECT_LT(maximised, 900);
  EXPECT_EQ(first->property("symbol").toString(), QStringLiteral("arrow.down.right.and.arrow.up.left"));
  s.shoot("maximised");

  clickCentre(s.scene->window(), second);
  ASSERT_TRUE(s.view()->property("isPreviewUndocked").toBool());
  EXPECT_TRUE(s.item("undockedLabel")->isVisible());
  EXPECT_FALSE(s.item("previewCanvas")->isVisible());
  QQuickItem* card = s.item("detachedPreviewStatusCard");
  EXPECT_TRUE(card->isVisible());
  EXPECT_GE(card->height(), 220);
  EXPECT_EQ(first->property("symbol").toString(), QStringLiteral("scope"));
  s.shoot("undocked");
  // Both the header's first button and Focus bring the window forward; maximising does nothing.
  clickCentre(s.scene->window(), first);
  clickCentre(s.scene->window(), s.item("focusButton"));
  EXPECT_EQ(s.view()->property("focused").toInt(), 2);
  s.state()->togglePreviewMaximized();
  EXPECT_TRUE(s.view()->property("isPreviewMaximized").toBool());

  // Docked again, the canvas comes back maximised with the restore arrows.
  clickCentre(s.scene->window(), second);
  EXPECT_TRUE(s.item("previewCanvas")->isVisible());
  EXPECT_EQ(s.item("previewCanvas")->height(), maximised);
  EXPECT_EQ(first->property("symbol").toString(), QStringLiteral("arrow.down.right.and.arrow.up.left"));
}

TEST(EditorWorkspaceViewTest, TheMaximisedToggleJumpsUnderReducedMotionAndEasesOtherwise) {
  // Reduced motion first: the height it jumps to is the one the eased toggle must reach.
  double maximised = 0;
  for (const bool reduceMotion : {true, false}) {
    SCOPED_TRACE(reduceMotion ? "reduced motion" : "motion");
    ViewScene s({1440, 900}, reduceMotion);
    ASSERT_TRUE(s.scene->errors().isEmpty()) << s.scene->errors().toStdString();
    QQuickItem* body = s.item("stageBody");
    const double normal = body->height();
    s.state()->togglePreviewMaximized();
    if (reduceMotion) {
      maximised = body->height();
      EXPECT_GT(maximised, normal);
    } else {
      EXPECT_LT(body->height(), maximised);
      EXPECT_TRUE(WorkspaceFixture::waitUntil([&] { return body->height() == maximised; }));
    }
  }
}

TEST(EditorWorkspaceViewTest, TheTimelineCardOffersATrimResetOnlyWhileTrimmed) {
  ViewScene s({1440, 900});
  ASSERT_TRUE(s.scene->errors().isEmpty()) << s.scene->errors().toStdString();
  QQuickItem* card = s.item("timelineWorkbenchCard");
  EXPECT_FALSE(card->property("hasResetTrimRange").toBool());
  s.model->setTrimStart(2);
  s.model->setTrimEnd(9);
  ASSERT_TRUE(card->property("hasResetTrimRange").toBool());
  QQuickItem* clear = s.item("clearTrimButton");
  ASSERT_TRUE(clear->isVisible());
  clickCentre(s.scene->window(), clear);
  EXPECT_FALSE(s.model->isTrimActive());
  EXPECT_EQ(s.model->trimRange().startTime, 0);
  EXPECT_EQ(s.model->trimRange().endTime, 12.5);
  EXPECT_FALSE(card->property("hasResetTrimRange").toBool());
}

TEST(EditorWorkspaceViewTest, TheToolbarFollowsThePresetAndTheExportState) {
  ViewScene s({1440, 900});
  ASSERT_TRUE(s.scene->errors().isEmpty()) << s.scene->errors().toStdString();
  s.model->setExportAspect(ExportAspectPreset::horizontal4x3);
  EXPECT_EQ(s.item("exportRatio")->property("text").toString(), QStringLiteral("4:3"));
  EXPECT_EQ(s.item("exportPresetName")->property("text").toString(),
            QString::fromStdString(s.model->selectedExportPreset().name));

  QQuickItem* button = s.item("exportButton");
  EXPECT_EQ(button->property("title").toString(), QStringLiteral("Export MP4"));
  s.view()->setProperty("isBusy", true);
  EXPECT_FALSE(button->isEnabled());
  s.view()->setProperty("isExporting", true);
  EXPECT_EQ(button->property("title").toString(), QStringLiteral("Cancel Export"));
  EXPECT_TRUE(button->isEnabled());
  s.shoot("exporting");

  // A narrow toolbar stacks its rows and its action group.
  ViewScene narrow({700, 900});
  QQuickItem* title = narrow.item("title");
  QQuickItem* summary = narrow.item("summary");
  QQuickItem* actions = narrow.item("actions");
  EXPECT_GT(summary->y(), title->y());
  EXPECT_GT(actions->y(), summary->y());
}

// The aspect menu's mark is the workspace's selected preset: choosing the chosen one again keeps
// it, choosing another moves it. The menu opens inside the window even at its right edge.
TEST(EditorWorkspaceViewTest, TheAspectMenuKeepsItsCheckWhenTheChosenPresetIsChosenAgain) {
  for (const int width : {1440, 520}) {
    SCOPED_TRACE(width);
    ViewScene s({width, 900});
    ASSERT_TRUE(s.scene->errors().isEmpty()) << s.scene->errors().toStdString();
    const auto& presets = s.model->exportPresets();
    ASSERT_GE(presets.size(), 2u);
    const auto entry = [&](const std::string& id) { return s.item(("menuEntry " + id).c_str()); };
    // Opens the menu and returns whether its rows mark exactly `id`; the rows exist only while open.
    const auto opensMarking = [&](const std::string& id) {
      s.scene->grab();
      clickCentre(s.scene->window(), s.item("exportPresetMenu"));
      if (!zividadaz::app::testing::waitFor([&] { return entry(id) != nullptr && entry(id)->isVisible(); })) return false;
      bool exact = true;
      for (const ExportPreset& preset : presets) {
        QQuickItem* mark = findDescendant(entry(preset.id), QStringLiteral("checkmark"));
        exact = exact && mark != nullptr && mark->isVisible() == (preset.id == id);
      }
      // The rows' column spans the card, inside the window.
      QQuickItem* rows = entry(id)->parentItem();
      const QRectF shown = rows->mapRectToScene(QRectF(0, 0, rows->width(), rows->height()));
      EXPECT_GE(shown.left(), 0);
      EXPECT_LE(shown.right(), width);
      return exact;
    };
    const std::string chosen = s.model->selectedExportPresetID();
    const std::string other = presets[0].id == chosen ? presets[1].id : presets[0].id;

    std::string marked = chosen;
    for (const std::string& pick : {chosen, chosen, other}) {
      SCOPED_TRACE(pick);
      ASSERT_TRUE(opensMarking(marked));
      clickCentre(s.scene->window(), entry(pick));
      EXPECT_EQ(s.model->selectedExportPresetID(), pick);
      marked = pick;
    }
    EXPECT_TRUE(opensMarking(other));
  }
}

// An aspect chosen where its menu row lies over a module chip of the inspector sets the aspect
// alone: the module shown stays the one it was, after a click or a double click (whose second
// click finds the menu closed).
TEST(EditorWorkspaceViewTest, AnAspectChosenOverAnInspectorChipLeavesTheModuleShown) {
  for (const bool twice : {false, true}) {
    SCOPED_TRACE(twice ? "double click" : "click");
    ViewScene s({1440, 900});
    ASSERT_TRUE(s.scene->errors().isEmpty()) << s.scene->errors().toStdString();
    const std::string module = s.model->selectedInspectorTrack();
    s.scene->grab();
    clickCentre(s.scene->window(), s.item("exportPresetMenu"));
    const auto rectOf = [](const QQuickItem& item) {
      return item.mapRectToScene(QRectF(0, 0, item.width(), item.height()));
    };
    // The first row over a chip, and the point where they overlap.
    std::string chosen;
    QPointF at;
    for (const ExportPreset& preset : s.model->exportPresets()) {
      QQuickItem* row = s.item(("menuEntry " + preset.id).c_str());
      ASSERT_TRUE(zividadaz::app::testing::waitFor([&] { return row != nullptr && row->isVisible(); }));
      for (const char* chip : {"track Zoom", "track Crop", "track Speed", "track Cursor"}) {
        const QRectF both = rectOf(*row).intersected(rectOf(*s.item(chip))).adjusted(1, 1, -1, -1);
        if (chosen.empty() && !both.isEmpty() && preset.id != s.model->selectedExportPresetID()) {
          chosen = preset.id;
          at = both.center();
        }
      }
    }
    ASSERT_FALSE(chosen.empty()) << "no row of the aspect menu lies over a module chip";

    if (twice) {
      zividadaz::app::testing::doubleClick(s.scene->window(), at, std::chrono::milliseconds(200));
    } else {
      QTest::mouseClick(s.scene->window(), Qt::LeftButton, Qt::NoModifier, at.toPoint());
    }
    QTest::qWait(50);
    EXPECT_EQ(s.model->selectedExportPresetID(), chosen);
    EXPECT_EQ(s.model->selectedInspectorTrack(), module);
  }
}

TEST(EditorWorkspaceViewTest, TheUndoButtonUndoesOneStep) {
  ViewScene s({1440, 900});
  ASSERT_TRUE(s.scene->errors().isEmpty()) << s.scene->errors().toStdString();
  QQuickItem* undo = s.item("undoButton");
  EXPECT_FALSE(undo->isEnabled());
  s.model->setPreviewPlayhead(3);
  s.state()->addDefaultSpeedRegion();
  s.state()->addDefaultSpeedRegion();
  ASSERT_EQ(s.model->speedRegions().size(), 2u);
  EXPECT_TRUE(undo->isEnabled());
  clickCentre(s.scene->window(), undo);
  EXPECT_EQ(s.model->speedRegions().size(), 1u);
  EXPECT_TRUE(s.model->canRedo());
}

TEST(EditorWorkspaceViewTest, TheGripShowsIdleHoverAndDragColours) {
  ViewScene s({1440, 900});
  ASSERT_TRUE(s.scene->errors().isEmpty()) << s.scene->errors().toStdString();
  const RivudadiRudozi& palette = RivudadiRudozi::shared();
  const QColor backdrop(QString::fromLatin1(QmlScene::kBackdrop));
  QQuickItem* grip = s.item("grip");
  const QPointF centre = grip->mapToScene(QPointF(grip->width() / 2, grip->height() / 2));
  const double dpr = s.scene->window()->effectiveDevicePixelRatio();
  const auto probe = [&] { return pixelAt(s.scene->grab(), centre, dpr); };

  EXPECT_TRUE(closeTo(probe(), blendOver(palette.withOpacity(palette.panelBorder(), 0.38), backdrop), 3)) << probe().name().toStdString();

  // Moved again while waiting: on the shared test desktop, another program's window opening over
  // this one sends it a leave.
  ASSERT_TRUE(WorkspaceFixture::waitUntil([&] {
    QTest::mouseMove(s.scene->window(), centre.toPoint());
    return s.state()->isInspectorResizeHovering();
  }));
  EXPECT_TRUE(closeTo(probe(), blendOver(palette.withOpacity(palette.panelBorder(), 0.78), backdrop), 3));

  QTest::mousePress(s.scene->window(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
  QTest::mouseMove(s.scene->window(), (centre + QPointF(-30, 0)).toPoint());
  QTest::mouseMove(s.scene->window(), (centre + QPointF(-60, 0)).toPoint());
  ASSERT_TRUE(WorkspaceFixture::waitUntil([&] { return s.state()->isInspectorResizing(); }));
  EXPECT_EQ(s.item("inspectorColumn")->width(), 392);
  // The glow under the translucent grip tints it a little further towards the accent.
  EXPECT_TRUE(closeTo(pixelAt(s.scene->grab(), grip->mapToScene(QPointF(2, 46)), dpr),
                      blendOver(palette.withOpacity(palette.accentStrong(), 0.82), backdrop), 12));
  QTest::mouseRelease(s.scene->window(), Qt::LeftButton, Qt::NoModifier, (centre + QPointF(-60, 0)).toPoint());
  EXPECT_FALSE(s.state()->isInspectorResizing());
  EXPECT_EQ(s.item("inspectorColumn")->width(), 392);
}

TEST(EditorWorkspaceViewTest, KeyboardCommandsFireOnlyWhileShownAndLeaveATextFieldItsKeys) {
  ViewScene s({1440, 900});
  ASSERT_TRUE(s.scene->errors().isEmpty()) << s.scene->errors().toStdString();
  ASSERT_TRUE(s.activate());
  QQuickWindow* window = s.scene->window();

  QTest::keyClick(window, Qt::Key_Space);
  EXPECT_TRUE(s.model->isPreviewPlaying());
  QTest::keyClick(window, Qt::Key_Space);
  EXPECT_FALSE(s.model->isPreviewPlaying());

  s.model->setPreviewPlayhead(4);
  QTest::keyClick(window, Qt::Key_T, Qt::ControlModifier | Qt::AltModifier);
  ASSERT_EQ(s.model->annotationRegions().size(), 1u);
  EXPECT_EQ(s.model->annotationRegions()[0].content, "Callout");

  // Rebound, the speed command leaves its old key and takes the new one at once.
  s.shortcuts.updateBinding({ShortcutKey{"r"}, {ShortcutModifier::command, ShortcutModifier::option}},
                            ShortcutAction::addSpeedRegion);
  QTest::keyClick(window, Qt::Key_S, Qt::ControlModifier | Qt::AltModifier);
  EXPECT_TRUE(s.model->speedRegions().empty());
  QTest::keyClick(window, Qt::Key_R, Qt::ControlModifier | Qt::AltModifier);
  EXPECT_EQ(s.model->speedRegions().size(), 1u);

  // While exporting, the export key does nothing; so does undo with nothing to undo.
  s.view()->setProperty("isExporting", true);
  QTest::keyClick(window, Qt::Key_E, Qt::ControlModifier);
  EXPECT_EQ(s.view()->property("exported").toInt(), 0);
  s.view()->setProperty("isExporting", false);
  QTest::keyClick(window, Qt::Key_E, Qt::ControlModifier);
  EXPECT_EQ(s.view()->property("exported").toInt(), 1);

  // A focused text field keeps Space, Ctrl+Z and Ctrl+Left for its editing.
  QQuickItem* field = s.item("field");
  field->forceActiveFocus();
  const std::size_t speedRegions = s.model->speedRegions().size();
  QTest::keyClick(window, Qt::Key_A);
  QTest::keyClick(window, Qt::Key_Space);
  EXPECT_EQ(field->property("text").toString(), QStringLiteral("a "));
  EXPECT_FALSE(s.model->isPreviewPlaying());
  QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_LT(field->property("text").toString().size(), 2);
  EXPECT_EQ(s.model->speedRegions().size(), speedRegions);
  s.model->setPreviewPlayhead(6);
  QTest::keyClick(window, Qt::Key_Left, Qt::ControlModifier);
  EXPECT_EQ(field->property("cursorPosition").toInt(), 0);
  EXPECT_EQ(s.model->previewPlayhead(), 6);
  field->setFocus(false);

  // On another tab the view is hidden, and no command fires.
  s.view()->setVisible(false);
  QTest::keyClick(window, Qt::Key_O, Qt::ControlModifier);
  QTest::keyClick(window, Qt::Key_Space);
  EXPECT_EQ(s.view()->property("opened").toInt(), 0);
  EXPECT_FALSE(s.model->isPreviewPlaying());
  s.view()->setVisible(true);
  QTest::keyClick(window, Qt::Key_O, Qt::ControlModifier);
  EXPECT_EQ(s.view()->property("opened").toInt(), 1);
}

// Space presses a focused control that takes it, and plays the preview only while the focus is on
// nothing that does.
TEST(EditorWorkspaceViewTest, SpaceGoesToAFocusedButtonAndPlaysOtherwise) {
  ViewScene s({1440, 900});
  ASSERT_TRUE(s.scene->errors().isEmpty()) << s.scene->errors().toStdString();
  ASSERT_TRUE(s.activate());
  QQuickWindow* window = s.scene->window();

  QQuickItem* button = s.item("shortcutReferenceButton");
  ASSERT_NE(button, nullptr);
  button->forceActiveFocus(Qt::TabFocusReason);
  QTest::keyClick(window, Qt::Key_Space);
  EXPECT_TRUE(s.state()->isShortcutReferencePresented());
  EXPECT_FALSE(s.model->isPreviewPlaying());
  s.state()->setProperty("isShortcutReferencePresented", false);
  QObject* popup = s.view()->findChild<QObject*>(QStringLiteral("shortcutReferencePopup"));
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(WorkspaceFixture::waitUntil([&] { return !popup->property("visible").toBool(); }));

  // The focus on the window itself: Space plays and pauses.
  window->contentItem()->forceActiveFocus(Qt::OtherFocusReason);
  ASSERT_TRUE(WorkspaceFixture::waitUntil([&] { return window->activeFocusItem() == window->contentItem(); }));
  QTest::keyClick(window, Qt::Key_Space);
  EXPECT_TRUE(s.model->isPreviewPlaying());
  QTest::keyClick(window, Qt::Key_Space);
  EXPECT_FALSE(s.model->isPreviewPlaying());
}

TEST(EditorWorkspaceViewTest, TheShortcutReferenceOpensFromTheToolbarAndClosesOnEscape) {
  ViewScene s({1440, 900});
  ASSERT_TRUE(s.scene->errors().isEmpty()) << s.scene->errors().toStdString();
  clickCentre(s.scene->window(), s.item("shortcutReferenceButton"));
  EXPECT_TRUE(s.state()->isShortcutReferencePresented());
  QObject* popup = s.view()->findChild<QObject*>(QStringLiteral("shortcutReferencePopup"));
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(WorkspaceFixture::waitUntil([&] { return popup->property("opened").toBool(); }));
  // Escape closes it, as a desktop sheet does, though nothing in it was clicked.
  ASSERT_TRUE(s.activate());
  QTest::keyClick(s.scene->window(), Qt::Key_Escape);
  EXPECT_TRUE(WorkspaceFixture::waitUntil([&] { return !s.state()->isShortcutReferencePresented(); }));
}

// Asked for from another window (the detached preview's keys, with that window maybe filling the
// screen), the reference opens over that window, not hidden behind it in the editor's; asked for
// from the editor's window, it opens there again.
TEST(EditorWorkspaceViewTest, TheShortcutReferenceOpensOverTheWindowThatAskedForIt) {
  ViewScene s({1440, 900});
  ASSERT_TRUE(s.scene->errors().isEmpty()) << s.scene->errors().toStdString();
  QQuickWindow detached;
  detached.resize(1000, 700);
  detached.show();
  QObject* popup = s.view()->findChild<QObject*>(QStringLiteral("shortcutReferencePopup"));
  ASSERT_NE(popup, nullptr);
  const auto popupWindow = [popup] {
    const auto* item = popup->property("parent").value<QQuickItem*>();
    return item != nullptr ? item->window() : nullptr;
  };
  struct Case {
    const char* asking;
    QQuickWindow* window;
  };
  for (const Case& c : {Case{"detached window", &detached}, Case{"editor's window", s.scene->window()}}) {
    SCOPED_TRACE(c.asking);
    ASSERT_TRUE(zividadaz::app::testing::activateWindow(c.window));
    s.state()->presentShortcutReference();
    ASSERT_TRUE(WorkspaceFixture::waitUntil([&] { return popup->property("opened").toBool(); }));
    EXPECT_EQ(popupWindow(), c.window);
    // Escape in that window closes it.
    QTest::keyClick(c.window, Qt::Key_Escape);
    ASSERT_TRUE(WorkspaceFixture::waitUntil([&] { return !s.state()->isShortcutReferencePresented(); }));
    ASSERT_TRUE(WorkspaceFixture::waitUntil([&] { return !popup->property("visible").toBool(); }));
  }
}

TEST(EditorWorkspaceViewTest, AnIconButtonNamesItsSymbolWithoutATooltipAndFadesWhenDisabled) {
  QmlScene scene(QStringLiteral(R"(
Row {
  x: 20; y: 20; spacing: 20
  property int clicks: 0
  EditorIconButton { objectName: "plain"; symbol: "folder"; onClicked: parent.clicks += 1 }
  EditorIconButton { objectName: "helped"; symbol: "folder"; tooltip: "Open another project." }
  Item {
    enabled: false; width: 28; height: 28
    EditorIconButton { objectName: "disabled"; symbol: "folder"; onClicked: parent.parent.clicks += 1 }
  }
}
)"),
                 {240, 80}, QString::fromLatin1(kImports));
  ASSERT_TRUE(scene.errors().isEmpty()) << scene.errors().toStdString();
  QQuickItem* plain = scene.item("plain");
  QQuickItem* disabled = scene.item("disabled");
  EXPECT_EQ(accessible(plain, "name"), QStringLiteral("folder"));
  EXPECT_EQ(accessible(scene.item("helped"), "name"), QStringLiteral("Open another project."));
  EXPECT_DOUBLE_EQ(plain->opacity(), 1);
  EXPECT_DOUBLE_EQ(disabled->opacity(), 0.4);

  clickCentre(scene.window(), disabled);
  EXPECT_EQ(plain->parentItem()->property("clicks").toInt(), 0);
  clickCentre(scene.window(), plain);
  EXPECT_EQ(plain->parentItem()->property("clicks").toInt(), 1);

  // The faded button is the plain one at 0.4 over the backdrop.
  const QImage image = scene.grab();
  const double dpr = scene.window()->effectiveDevicePixelRatio();
  const QColor backdrop(QString::fromLatin1(QmlScene::kBackdrop));
  for (const QPointF offset : {QPointF(4, 14), QPointF(14, 4)}) {
    QColor shown = pixelAt(image, plain->mapToScene(offset), dpr);
    shown.setAlphaF(0.4);
    EXPECT_TRUE(closeTo(pixelAt(image, disabled->mapToScene(offset), dpr), blendOver(shown, backdrop), 3));
  }
}

TEST(EditorWorkspaceViewTest, TheStepperShowsTheClampedValueAndPresetsWithinHalfAStep) {
  QmlScene scene(QStringLiteral(R"(
InspectorStepperControl {
  objectName: "stepper"; x: 10; y: 10; width: 300
  title: "Font size"; subtitle: "Points of the annotation text."
  property int writes: 0
  property real written: -1
  value: 10.2; from: 0; to: 64; step: 1
  presets: [{ title: "10", value: 10 }, { title: "10.4", value: 10.4 }, { title: "20", value: 20 }]
  format: v => v.toFixed(0) + " px"
  onValueEdited: v => { writes += 1; written = v }
}
)"),
                 {340, 160}, QString::fromLatin1(kImports));
  ASSERT_TRUE(scene.errors().isEmpty()) << scene.errors().toStdString();
  QQuickItem* stepper = scene.item("stepper");
  EXPECT_TRUE(scene.item("preset 10")->property("selected").toBool());
  EXPECT_TRUE(scene.item("preset 10.4")->property("selected").toBool());
  EXPECT_FALSE(scene.item("preset 20")->property("selected").toBool());

  // Below the range: the bound shows, nothing is written until the user acts.
  stepper->setProperty("value", -5);
  EXPECT_EQ(scene.item("valueText")->property("text").toString(), QStringLiteral("0 px"));
  EXPECT_EQ(stepper->property("writes").toInt(), 0);
  clickCentre(scene.window(), scene.item("incrementButton"));
  EXPECT_EQ(stepper->property("writes").toInt(), 1);
  EXPECT_EQ(stepper->property("written").toDouble(), 1);
  clickCentre(scene.window(), scene.item("preset 20"));
  EXPECT_EQ(stepper->property("written").toDouble(), 20);

  // Without presets there is no grid taking room.
  const double withPresets = stepper->implicitHeight();
  stepper->setProperty("presets", QVariantList{});
  EXPECT_FALSE(scene.item("presetGrid")->isVisible());
  // The column lays out on the next polish.
  EXPECT_TRUE(WorkspaceFixture::waitUntil([&] { return stepper->implicitHeight() < withPresets - 20; }));

  // The buttons flush right, 2 apart; the badge 8 left of them; the texts up to 12 left of it.
  QQuickItem* decrement = scene.item("decrementButton");
  QQuickItem* increment = scene.item("incrementButton");
  QQuickItem* badge = scene.item("valueBadge");
  QQuickItem* title = scene.item("title");
  EXPECT_DOUBLE_EQ(increment->x() + increment->width(), 300);
  EXPECT_DOUBLE_EQ(decrement->x() + decrement->width() + 2, increment->x());
  EXPECT_DOUBLE_EQ(badge->x() + badge->width() + 8, decrement->x());
  EXPECT_DOUBLE_EQ(title->width(), badge->x() - 12);
  EXPECT_DOUBLE_EQ(decrement->y(), 0);
  EXPECT_DOUBLE_EQ(badge->y(), 0);

  // In a narrow inspector the subtitle wraps instead of being cut off.
  QQuickItem* subtitle = scene.item("subtitle");
  stepper->setWidth(600);
  EXPECT_EQ(subtitle->property("lineCount").toInt(), 1);
  stepper->setWidth(160);
  EXPECT_GT(subtitle->property("lineCount").toInt(), 1);
  EXPECT_FALSE(subtitle->property("truncated").toBool());
  EXPECT_DOUBLE_EQ(subtitle->y(), title->height() + 3);
  EXPECT_DOUBLE_EQ(stepper->implicitHeight(), subtitle->y() + subtitle->height());
}

}  // namespace editor_workspace_view_test
}  // namespace zividadaz::app
