// Where the main window's keyboard focus goes: onto the page shown when the tab changes (a click,
// the keys, a project opened after a take), never left on a control of the page behind nor on
// the control the page held before, so the editor's Space plays the preview and starts no
// recording, export, undo or dialog; the same after a dialog closes (a sheet in the window or a
// window of its own) and after a click anywhere; a click on a tab or chip focuses neither; a
// press on a launcher list keeps the focus on the control pressed, wherever its list moved, so
// the next Tab goes on from there.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "app/design/accessibility/ControlKeys.h"
#include "app/design/accessibility/FocusIndication.h"
#include "app/design/accessibility/FocusRing.h"
#include "app/design/accessibility/MotionPreference.h"
#include "app/editor/workspace/EditorWorkspaceModel.h"
#include "app/recorder/model/RecorderAppModel.h"
#include "app/shell/root/EditorTabHost.h"
#include "app/shortcuts/MemoryShortcutConfigurationStore.h"
#include "app/shortcuts/ShortcutManager.h"
#include "tests/app/design/QmlScene.h"
#include "tests/app/shell/RecorderRootRig.h"

namespace zividadaz::app {
namespace main_window_focus_view_test {

using ::zividadaz::testing::RecorderRootRig;
using ::zividadaz::testing::RecorderRootWindow;
using app::testing::findDescendant;
using app::testing::waitFor;

bool isInside(const QQuickItem* item, const QQuickItem* ancestor) {
  for (const QQuickItem* up = item; up != nullptr; up = up->parentItem()) {
    if (up == ancestor) return true;
  }
  return false;
}

std::string describe(const QQuickItem* item) {
  return item == nullptr ? "nothing" : item->objectName().toStdString() + " (" + item->metaObject()->className() + ")";
}

class MainWindowFocusViewTest : public ::testing::Test {
 protected:
  void SetUp() override { MotionPreference::shared().setReduceMotion(true); }
  void TearDown() override { MotionPreference::shared().setReduceMotion(false); }

  // Starts the rig with an Editor tab host and shows the window on the Record tab, active.
  bool open() {
    if (!rig.start()) return false;
    host = std::make_unique<EditorTabHost>(EditorTabHostServices{
        .model = rig.model(),
        .exportRun = rig.exportRun(),
        .previewWindowController = rig.preview,
        .shortcutManager = shortcuts,
        .projectChooser = chooser,
        .revealer = revealer,
        .openWindow = [this](const QString& id) { rig.openedWindows.push_back(id); },
        .setPreviewMaximized = [this](bool maximized) { rig.view->setEditorPreviewMaximized(maximized); },
        .isPreviewMaximized = [this] { return rig.view->isEditorPreviewMaximized(); },
    });
    rig.editorTab = host.get();
    rig.view = rig.makeView();
    shown = std::make_unique<RecorderRootWindow>(rig);
    if (!shown->window) {
      ADD_FAILURE() << shown->errors.toStdString();
      return false;
    }
    shown->window->resize(1280, 900);
    shown->window->show();
    rig.settle();
    return QTest::qWaitForWindowExposed(shown->window.get()) && app::testing::activateWindow(shown->window.get());
  }

  QQuickWindow& window() { return *shown->window; }
  QQuickItem* item(const char* objectName) { return shown->item(QString::fromLatin1(objectName)); }
  QQuickItem* find(const char* objectName) {
    return findDescendant(window().contentItem(), QString::fromLatin1(objectName));
  }
  void press(Qt::Key key) {
    QTest::keyClick(&window(), key);
    rig.settle();
  }
  // Opens a project's editor; its workspace, or null with a test failure.
  EditorWorkspaceModel* openEditor() {
    chooser.answer = rig.road.fixture.writeProject("Take");
    host->chooseProjectToOpen();
    chooser.asked.clear();
    if (!waitFor([&] { return find("editorWorkspaceView") != nullptr; })) {
      ADD_FAILURE() << "the editor does not open";
      return nullptr;
    }
    rig.settle();
    return rig.model().editorWorkspace();
  }
  // The editor with one edit to undo (a speed region).
  EditorWorkspaceModel* openEditorWithAnEdit() {
    EditorWorkspaceModel* workspace = openEditor();
    if (workspace == nullptr) return nullptr;
    workspace->setPreviewPlayhead(1);
    workspace->addSpeedRegion(1, 2, PlaybackSpeed::x2);
    return workspace;
  }
  // Gives `control` the focus as Tab does, and checks the ring shows it.
  void tabTo(QQuickItem* control) {
    ASSERT_NE(control, nullptr);
    control->forceActiveFocus(Qt::TabFocusReason);
    ASSERT_TRUE(control->hasActiveFocus());
    const FocusRing* ring = FocusIndication::ringOf(window());
    ASSERT_TRUE(ring != nullptr && ring->target() == control);
  }
  // Shows the tab `to` and then `back`, by their buttons: clicked, or reached with Tab and
  // pressed with Space.
  void switchTabs(bool byKeys, const char* to, const char* back) {
    for (const char* tab : {to, back}) {
      if (byKeys) {
        tabTo(item(tab));
        press(Qt::Key_Space);
      } else {
        shown->click(QString::fromLatin1(tab));
      }
    }
  }

  RecorderRootRig rig;
  ShortcutManager shortcuts{std::make_unique<MemoryShortcutConfigurationStore>()};
  ::zividadaz::testing::ScriptedFolderChooser chooser;
  ::zividadaz::testing::RevealSpy revealer;
  std::unique_ptr<EditorTabHost> host;
  std::unique_ptr<RecorderRootWindow> shown;
};

// Start Recording keeps the focus a keyboard take gave it; the editor that opens after the take
// takes the focus into its page, so Space plays the preview instead of pressing the hidden
// button, and no countdown starts.
TEST_F(MainWindowFocusViewTest, AfterATakeSpaceInTheEditorPlaysThePreviewAndStartsNothing) {
  ASSERT_TRUE(open());
  QQuickItem* start = item("heroRecordButton");
  start->forceActiveFocus(Qt::TabFocusReason);
  ASSERT_TRUE(start->hasActiveFocus());

  // The take's project opens, as a stop opens it.
  chooser.answer = rig.road.fixture.writeProject("Take");
  host->chooseProjectToOpen();
  ASSERT_TRUE(waitFor([&] { return find("editorWorkspaceView") != nullptr; }));
  rig.settle();
  ASSERT_EQ(rig.view->selectedTabNumber(), 1);

  QQuickItem* focused = window().activeFocusItem();
  EXPECT_TRUE(isInside(focused, item("editorTab"))) << describe(focused);
  EXPECT_FALSE(ControlKeys::takesSpace(focused)) << describe(focused);
  EXPECT_FALSE(item("recordTab")->isEnabled());
  // The button behind is not shown: even focused, it would keep no key.
  EXPECT_FALSE(ControlKeys::takesSpace(start));

  EditorWorkspaceModel* workspace = rig.model().editorWorkspace();
  ASSERT_NE(workspace, nullptr);
  press(Qt::Key_Space);
  EXPECT_TRUE(workspace->isPreviewPlaying());
  press(Qt::Key_Space);
  EXPECT_FALSE(workspace->isPreviewPlaying());
  EXPECT_FALSE(rig.model().countdownRemainingSeconds().has_value());
  EXPECT_FALSE(rig.model().isRecording());
  EXPECT_EQ(rig.quickCaptures, 0);

  // Back on the Record tab the focus is in that page, and the editor's page takes none.
  shown->click(QStringLiteral("recordTabButton"));
  focused = window().activeFocusItem();
  EXPECT_TRUE(isInside(focused, item("recordTab"))) << describe(focused);
  EXPECT_FALSE(item("editorTab")->isEnabled());
  EXPECT_FALSE(item("recordTabButton")->hasActiveFocus());
}

// A click on a tab button or a chip focuses neither: the editor's Space still plays after it.
TEST_F(MainWindowFocusViewTest, SpacePlaysAfterAClickOnATabOrAChip) {
  ASSERT_TRUE(open());
  chooser.answer = rig.road.fixture.writeProject("Take");
  host->chooseProjectToOpen();
  ASSERT_TRUE(waitFor([&] { return find("editorWorkspaceView") != nullptr; }));
  rig.settle();
  EditorWorkspaceModel* workspace = rig.model().editorWorkspace();
  ASSERT_NE(workspace, nullptr);

  for (const char* control : {"editorTabButton", "settingsButton"}) {
    SCOPED_TRACE(control);
    shown->click(QString::fromLatin1(control));
    EXPECT_FALSE(item(control)->hasActiveFocus());
    const bool wasPlaying = workspace->isPreviewPlaying();
    press(Qt::Key_Space);
    EXPECT_NE(workspace->isPreviewPlaying(), wasPlaying);
  }
}

// Space on each control of a launcher list acts and leaves the focus on that same control, now
// showing its new state, so the next Tab goes to the control after it, not to the window's top.
TEST_F(MainWindowFocusViewTest, SpaceOnALauncherListKeepsTheFocusOnTheControlPressed) {
  ASSERT_TRUE(open());
  ASSERT_TRUE(rig.model().includeSystemAudio());
  ASSERT_NE(find("launcherExclusions"), nullptr);
  ASSERT_TRUE(find("launcherExclusions")->isVisible()) << "no application offered for exclusion";
  QQuickItem* exclusion = nullptr;
  std::vector<QQuickItem*> pending{find("launcherExclusions")};
  while (!pending.empty() && exclusion == nullptr) {
    QQuickItem* next = pending.back();
    pending.pop_back();
    if (next->objectName().startsWith(QLatin1String("launcherExclusion:"))) exclusion = next;
    const QList<QQuickItem*> children = next->childItems();
    pending.insert(pending.end(), children.begin(), children.end());
  }
  ASSERT_NE(exclusion, nullptr);
  const QString exclusionName = exclusion->objectName();

  const struct {
    QString name;
    int presses;
  } cases[] = {{QStringLiteral("launcherAreaMode"), 1},       {QStringLiteral("launcherSourceMode"), 1},
               {QStringLiteral("launcherMicrophoneChip"), 2}, {QStringLiteral("launcherCameraChip"), 2},
               {exclusionName, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name.toStdString());
    QQuickItem* control = shown->item(c.name);
    ASSERT_NE(control, nullptr);
    control->forceActiveFocus(Qt::TabFocusReason);
    for (int press = 0; press < c.presses; ++press) {
      this->press(Qt::Key_Space);
      EXPECT_EQ(window().activeFocusItem(), control) << describe(window().activeFocusItem());
      EXPECT_EQ(shown->item(c.name), control) << "the control was made again";
    }
    // The stop after it in the panel as it now is (Area shows the area panel below).
    QQuickItem* next = control->nextItemInFocusChain(true);
    press(Qt::Key_Tab);
    EXPECT_EQ(window().activeFocusItem(), next) << describe(window().activeFocusItem());
  }
  // The exclusion box shows what the model holds after its two presses: off again.
  EXPECT_FALSE(exclusion->property("checked").toBool());
  EXPECT_TRUE(rig.model().excludedSystemAudioBundleIDs().empty());
}

// A toolbar button reached with Tab, then the tabs switched away and back (by the mouse or the
// keys): the focus is on the editor's page, so Space plays and pauses the preview, and neither
// Space nor Return exports, asks for a project or undoes.
TEST_F(MainWindowFocusViewTest, AfterATabSwitchSpacePlaysAndNoEditorButtonTakesAKey) {
  ASSERT_TRUE(open());
  EditorWorkspaceModel* workspace = openEditorWithAnEdit();
  ASSERT_NE(workspace, nullptr);
  const std::size_t regions = workspace->speedRegions().size();
  ASSERT_TRUE(workspace->canUndo());

  for (const bool byKeys : {false, true}) {
    for (const char* button : {"exportButton", "undoButton", "openButton"}) {
      SCOPED_TRACE(std::string(button) + (byKeys ? " by keys" : " by mouse"));
      ASSERT_TRUE(item(button)->isEnabled());
      tabTo(item(button));
      switchTabs(byKeys, "recordTabButton", "editorTabButton");
      QQuickItem* focused = window().activeFocusItem();
      EXPECT_TRUE(isInside(focused, item("editorTab"))) << describe(focused);
      EXPECT_FALSE(ControlKeys::takesSpace(focused)) << describe(focused);

      press(Qt::Key_Space);
      EXPECT_TRUE(workspace->isPreviewPlaying());
      press(Qt::Key_Space);
      EXPECT_FALSE(workspace->isPreviewPlaying());
      press(Qt::Key_Return);
      EXPECT_FALSE(rig.exportRun().isExporting());
      EXPECT_TRUE(chooser.asked.empty());
      EXPECT_EQ(workspace->speedRegions().size(), regions);
    }
  }
}

// Start Recording or Quick Capture reached with Tab, then the tabs switched away and back: Space
// and Return on the Record tab start nothing.
TEST_F(MainWindowFocusViewTest, AfterATabSwitchSpaceOnTheRecordTabStartsNothing) {
  ASSERT_TRUE(open());
  ASSERT_NE(openEditor(), nullptr);
  shown->click(QStringLiteral("recordTabButton"));
  for (const bool byKeys : {false, true}) {
    for (const char* button : {"heroRecordButton", "quickCaptureButton"}) {
      SCOPED_TRACE(std::string(button) + (byKeys ? " by keys" : " by mouse"));
      tabTo(item(button));
      switchTabs(byKeys, "editorTabButton", "recordTabButton");
      QQuickItem* focused = window().activeFocusItem();
      EXPECT_TRUE(isInside(focused, item("recordTab"))) << describe(focused);
      press(Qt::Key_Space);
      press(Qt::Key_Return);
      EXPECT_FALSE(rig.model().countdownRemainingSeconds().has_value());
      EXPECT_FALSE(rig.model().isRecording());
      EXPECT_EQ(rig.quickCaptures, 0);
    }
  }
}

// A dialog opened from a button reached with Tab, then closed: the focus is on the page, so
// Space plays and does not open the dialog again. Both kinds: the shortcut reference, a sheet in
// the window, closed with Escape; and the project chooser, a window of its own.
TEST_F(MainWindowFocusViewTest, AfterADialogClosesSpacePlaysAndOpensNoDialog) {
  ASSERT_TRUE(open());
  EditorWorkspaceModel* workspace = openEditor();
  ASSERT_NE(workspace, nullptr);

  QObject* reference = window().findChild<QObject*>(QStringLiteral("shortcutReferencePopup"));
  ASSERT_NE(reference, nullptr);
  tabTo(item("shortcutReferenceButton"));
  press(Qt::Key_Space);
  ASSERT_TRUE(waitFor([&] { return reference->property("opened").toBool(); }));
  press(Qt::Key_Escape);
  ASSERT_TRUE(waitFor([&] { return !reference->property("visible").toBool(); }));
  rig.settle();
  press(Qt::Key_Space);
  EXPECT_TRUE(workspace->isPreviewPlaying());
  EXPECT_FALSE(reference->property("visible").toBool());
  press(Qt::Key_Space);
  EXPECT_FALSE(workspace->isPreviewPlaying());

  // The chooser shows a dialog window over the main window and closes it again, unanswered.
  chooser.answer.reset();
  bool dialogShown = false;
  chooser.whileAsking = [&] {
    QWindow dialog;
    dialog.setFlags(Qt::Dialog);
    dialog.setTransientParent(&window());
    dialog.setModality(Qt::WindowModal);
    dialog.resize(300, 200);
    dialog.show();
    dialogShown = app::testing::activateWindow(&dialog);
    dialog.hide();
    app::testing::activateWindow(&window());
  };
  tabTo(item("openButton"));
  press(Qt::Key_Space);
  ASSERT_EQ(chooser.asked.size(), 1u);
  EXPECT_TRUE(dialogShown);
  rig.settle();
  press(Qt::Key_Space);
  EXPECT_TRUE(workspace->isPreviewPlaying());
  EXPECT_EQ(chooser.asked.size(), 1u);
  chooser.whileAsking = nullptr;
}

// With the ring on a toolbar button, a click on the scrubber or on a part of the editor that is
// no control takes the focus off the button: Space plays and undoes nothing.
TEST_F(MainWindowFocusViewTest, AClickAwayFromAFocusedButtonLeavesSpaceToThePreview) {
  ASSERT_TRUE(open());
  EditorWorkspaceModel* workspace = openEditorWithAnEdit();
  ASSERT_NE(workspace, nullptr);
  const std::size_t regions = workspace->speedRegions().size();

  for (const char* clicked : {"scrubArea", "title"}) {
    SCOPED_TRACE(clicked);
    tabTo(item("undoButton"));
    QQuickItem* target = find(clicked);
    ASSERT_NE(target, nullptr);
    // The scrubber's left edge: the playhead stays where the preview starts.
    const QPointF at = target->mapToScene(QPointF(2, target->height() / 2));
    QTest::mouseClick(&window(), Qt::LeftButton, Qt::NoModifier, at.toPoint());
    rig.settle();
    EXPECT_FALSE(item("undoButton")->hasActiveFocus());
    const FocusRing* ring = FocusIndication::ringOf(window());
    EXPECT_TRUE(ring == nullptr || !ring->isVisible());
    const bool wasPlaying = workspace->isPreviewPlaying();
    press(Qt::Key_Space);
    EXPECT_NE(workspace->isPreviewPlaying(), wasPlaying);
    EXPECT_EQ(workspace->speedRegions().size(), regions);
  }
}

}  // namespace main_window_focus_view_test
}  // namespace zividadaz::app
