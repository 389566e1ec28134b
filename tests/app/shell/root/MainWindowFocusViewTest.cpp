// Where the main window's keyboard focus goes: into the page shown when the tab changes (a click,
// a project opened after a take), never left on a control of the page behind, so the editor's
// Space plays the preview and starts no recording; a click on a tab or chip leaves the focus where
// it was; a press on a launcher list keeps the focus on the control pressed, wherever its list
// moved, so the next Tab goes on from there.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "app/design/accessibility/ControlKeys.h"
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

}  // namespace main_window_focus_view_test
}  // namespace zividadaz::app
