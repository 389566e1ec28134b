// The detached preview window as Qt Quick makes it: the window itself, its placement, its close,
// and the view inside it with the header and the transport bar.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QQmlContext>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/editor/detached/EditorPreviewWindowController.h"
#include "app/editor/detached/EditorPreviewWindowPlacement.h"
#include "app/editor/toolbar/EditorCommandBridge.h"
#include "app/editor/toolbar/ShortcutManagerCommandKeys.h"
#include "app/shortcuts/MemoryShortcutConfigurationStore.h"
#include "app/shortcuts/ShortcutManager.h"
#include "app/editor/workspace/EditorWorkspaceModel.h"
#include "app/editor/detached/QtQuickEditorPreviewWindowHost.h"
#include "tests/app/design/QmlScene.h"
#include "tests/app/editor/WorkspaceFixture.h"

namespace zividadaz::app {
namespace detached_preview_window_view_test {

using zividadaz::app::testing::QmlScene;
using zividadaz::app::testing::findDescendant;
using zividadaz::app::testing::waitFor;
using zividadaz::testing::eventsUntil;
using zividadaz::testing::WorkspaceFixture;

struct HostHarness {
  WorkspaceFixture fixture;
  std::unique_ptr<EditorWorkspaceModel> workspace = fixture.open(eventsUntil(6));
  std::vector<std::string> events;
  QtQuickEditorPreviewWindowHost host{[this] { events.push_back("activate"); },
                                      [this](QWindow* window) {
                                        events.push_back("present");
                                        window->show();
                                      }};

  void present(EditorWorkspaceModel* model) {
    host.presentPreviewWindow(
        model, [this] { events.push_back("show editor"); }, [this] { events.push_back("dock"); },
        [this] { events.push_back("closed"); });
  }
};

// Platforms may shift a window by its frame (on either side) when placing it. Once the window
// manager's decorations are known (a window shown before), the whole frame fills `expected`; a new
// window with no main window to learn them from takes `expected` as its content.
void expectPlacedAt(const QWindow& window, const QRect& expected, bool decorationsKnown = false) {
  const QMargins frame = window.frameMargins();
  const QRect content = decorationsKnown ? contentGeometryInFrame(expected, frame) : expected;
  EXPECT_EQ(window.size(), content.size());
  EXPECT_LE(std::abs(window.x() - content.x()), frame.left() + frame.right()) << window.x() << " vs " << content.x();
  EXPECT_LE(std::abs(window.y() - content.y()), frame.top() + frame.bottom()) << window.y() << " vs " << content.y();
}

QRect expectedFrameWithoutMainWindow() {
  const QScreen* primary = QGuiApplication::primaryScreen();
  return preferredInitialFrame(std::nullopt, primary ? std::optional<QRect>(primary->availableGeometry()) : std::nullopt);
}

TEST(DetachedPreviewWindowViewTest, ANewWindowIsThePreviewScopeWindowPlacedAndFronted) {
  HostHarness h;
  h.present(h.workspace.get());
  QQuickWindow* window = h.host.previewWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->title(), QStringLiteral("Preview Scope"));
  EXPECT_EQ(window->objectName(), QStringLiteral("ZividadazPreviewScopeWindow"));
  EXPECT_EQ(window->minimumSize(), QSize(900, 620));
  expectPlacedAt(*window, expectedFrameWithoutMainWindow());
  EXPECT_EQ(window->size(), QSize(1080, 720));
  EXPECT_EQ(h.events, (std::vector<std::string>{"present", "activate"}));
  EXPECT_EQ(window->property("workspace").value<EditorWorkspaceModel*>(), h.workspace.get());
}

TEST(DetachedPreviewWindowViewTest, PresentingAgainSwapsTheContentAndKeepsAVisibleWindowWhereItIs) {
  HostHarness h;
  h.present(h.workspace.get());
  QQuickWindow* window = h.host.previewWindow();
  ASSERT_NE(window, nullptr);
  const QRect moved(40, 30, 950, 640);
  window->setGeometry(moved);
  ASSERT_TRUE(waitFor([&] { return window->geometry() == moved; }));

  const auto other = h.fixture.open(eventsUntil(3));
  h.present(other.get());
  EXPECT_EQ(h.host.previewWindow(), window);
  EXPECT_EQ(window->geometry(), moved);
  EXPECT_EQ(window->property("workspace").value<EditorWorkspaceModel*>(), other.get());
  QQuickItem* content = findDescendant(window->contentItem(), QStringLiteral("workbench"));
  ASSERT_NE(content, nullptr);
  EXPECT_EQ(content->property("workspace").value<EditorWorkspaceModel*>(), other.get());

  // Closing takes the content down at once, so the workspace may go right after.
  QPointer<QQuickItem> view = content;
  h.host.closePreviewWindow();
  EXPECT_TRUE(waitFor([&] { return view.isNull(); }));
}

TEST(DetachedPreviewWindowViewTest, AMinimisedWindowIsPlacedAfreshWhenPresented) {
  HostHarness h;
  h.present(h.workspace.get());
  QQuickWindow* window = h.host.previewWindow();
  ASSERT_NE(window, nullptr);
  window->setGeometry(QRect(40, 30, 950, 640));
  window->showMinimized();
  ASSERT_TRUE(window->windowStates().testFlag(Qt::WindowMinimized));

  h.present(h.workspace.get());
  EXPECT_EQ(h.host.previewWindow(), window);
  expectPlacedAt(*window, expectedFrameWithoutMainWindow(), true);
}

TEST(DetachedPreviewWindowViewTest, ClosingTheWindowReportsOnceAndTheNextPresentationMakesANewOne) {
  HostHarness h;
  h.present(h.workspace.get());
  QPointer<QQuickWindow> window = h.host.previewWindow();
  ASSERT_NE(window, nullptr);
  h.events.clear();

  h.host.closePreviewWindow();
  h.host.closePreviewWindow();
  EXPECT_EQ(h.events, (std::vector<std::string>{"closed"}));
  EXPECT_EQ(h.host.previewWindow(), nullptr);
  EXPECT_TRUE(waitFor([&] { return window.isNull(); })) << "a closed window is deleted";

  h.present(h.workspace.get());
  EXPECT_NE(h.host.previewWindow(), nullptr);
  // Focus with a window de-minimises and fronts it; the header buttons reach the host's actions.
  h.events.clear();
  h.host.previewWindow()->showMinimized();
  h.host.focusPreviewWindow();
  EXPECT_FALSE(h.host.previewWindow()->windowStates().testFlag(Qt::WindowMinimized));
  QQuickItem* dock = findDescendant(h.host.previewWindow()->contentItem(), QStringLiteral("dockButton"));
  ASSERT_NE(dock, nullptr);
  QMetaObject::invokeMethod(dock, "clicked");
  EXPECT_EQ(h.events, (std::vector<std::string>{"present", "activate", "dock"}));
}

std::unique_ptr<QmlScene> viewScene(EditorWorkspaceModel& model) {
  return std::make_unique<QmlScene>(
      QStringLiteral("DetachedPreviewScopeWindowView { objectName: \"view\"; anchors.fill: parent; "
                     "workspace: testWorkspace }"),
      QSize(900, 620), QStringLiteral("import Zividadaz.Editor"), [&model](QQmlEngine& engine) {
        engine.rootContext()->setContextProperty(QStringLiteral("testWorkspace"), &model);
      });
}

TEST(DetachedPreviewWindowViewTest, TheHeaderNamesTheProjectAndTheBarFollowsTheTrim) {
  struct Case {
    const char* name;
    std::optional<ClipTimeRange> trim;
    int buttons;
    double end;
    double start;
  };
  const Case cases[] = {{"no trim", std::nullopt, 3, 6, 0}, {"trim 2-5", ClipTimeRange{2, 5}, 4, 5, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WorkspaceFixture fixture;
    EditsDocument edits;
    edits.timeline.trimRange = c.trim;
    const auto model = fixture.open(eventsUntil(6), edits);
    const auto scene = viewScene(*model);
    ASSERT_TRUE(scene->errors().isEmpty()) << scene->errors().toStdString();

    EXPECT_EQ(scene->item("title")->property("text").toString(), QStringLiteral("Detached Preview"));
    EXPECT_EQ(scene->item("projectName")->property("text").toString(), QStringLiteral("session"));
    QQuickItem* canvas = scene->item("previewCanvas");
    ASSERT_NE(canvas, nullptr);
    EXPECT_GT(canvas->height(), 300) << "the canvas takes the room the header and the bar leave";
    int shown = 0;
    for (const char* name : {"playPauseButton", "jumpToStartButton", "jumpToEndButton", "clearTrimButton"}) {
      if (scene->item(QString::fromLatin1(name))->isVisible()) ++shown;
    }
    EXPECT_EQ(shown, c.buttons);

    QQuickItem* workbench = scene->item("workbench");
    QMetaObject::invokeMethod(workbench, "jumpToEnd");
    EXPECT_DOUBLE_EQ(model->previewPlayhead(), c.end);
    QMetaObject::invokeMethod(workbench, "jumpToStart");
    EXPECT_DOUBLE_EQ(model->previewPlayhead(), c.start);
    if (c.trim) {
      QMetaObject::invokeMethod(workbench, "resetTrimRange");
      EXPECT_FALSE(model->isTrimActive());
    }
  }
}

// The editor's commands, as the editor view hands them over, run from the detached window's keys.
struct CommandsHarness {
  WorkspaceFixture fixture;
  std::unique_ptr<EditorWorkspaceModel> workspace = fixture.open(eventsUntil(6));
  std::vector<std::string> events;
  EditorViewState state;
  ShortcutManager manager{std::make_unique<MemoryShortcutConfigurationStore>()};
  ShortcutManagerCommandKeys keys;
  EditorCommandBridge bridge;
  EditorPreviewWindowController controller{
      nullptr, [] {},
      [](QWindow* window) {
        window->show();
        window->requestActivate();
      }};

  CommandsHarness() {
    state.setWorkspace(workspace.get());
    keys.setManager(&manager);
    bridge.setViewState(&state);
    bridge.setKeys(&keys);
    QObject::connect(&bridge, &EditorCommandBridge::togglePreviewUndockedRequested, &controller, [this] {
      events.push_back("toggle undocked");
      controller.dockPreview();
    });
    controller.attachEditorCommands(&bridge);
    controller.syncWorkspace(workspace.get());
  }

  QQuickWindow* undock() {
    controller.undockPreview();
    QQuickWindow* window = controller.windowHost().previewWindow();
    if (window == nullptr || !QTest::qWaitForWindowActive(window)) return nullptr;
    return window;
  }
};

TEST(DetachedPreviewWindowViewTest, TheEditorsKeysWorkInTheDetachedWindow) {
  CommandsHarness h;
  QQuickWindow* window = h.undock();
  ASSERT_NE(window, nullptr);

  // Space plays and pauses while no control has the focus.
  ASSERT_FALSE(h.workspace->isPreviewPlaying());
  QTest::keyClick(window, Qt::Key_Space);
  EXPECT_TRUE(h.workspace->isPreviewPlaying());
  QTest::keyClick(window, Qt::Key_Space);
  EXPECT_FALSE(h.workspace->isPreviewPlaying());

  // A focused button of this window takes the Space itself.
  QQuickItem* showEditor = findDescendant(window->contentItem(), QStringLiteral("showEditorButton"));
  ASSERT_NE(showEditor, nullptr);
  QSignalSpy pressed(showEditor, SIGNAL(clicked()));
  showEditor->forceActiveFocus(Qt::TabFocusReason);
  ASSERT_TRUE(showEditor->hasActiveFocus());
  QTest::keyClick(window, Qt::Key_Space);
  EXPECT_EQ(pressed.count(), 1);
  EXPECT_FALSE(h.workspace->isPreviewPlaying());

  // Ctrl+Alt+P docks the preview from here, as it does from the editor.
  QPointer<QQuickWindow> detached = window;
  QTest::keyClick(window, Qt::Key_P, Qt::ControlModifier | Qt::AltModifier);
  EXPECT_EQ(h.events, (std::vector<std::string>{"toggle undocked"}));
  EXPECT_FALSE(h.controller.isPreviewUndocked());
  EXPECT_TRUE(waitFor([&] { return detached.isNull(); }));

  // The next window takes the commands too, and a view that goes takes them with it.
  window = h.undock();
  ASSERT_NE(window, nullptr);
  QTest::keyClick(window, Qt::Key_Space);
  EXPECT_TRUE(h.workspace->isPreviewPlaying());
  h.controller.attachEditorCommands(nullptr);
  QTest::keyClick(window, Qt::Key_Space);
  EXPECT_TRUE(h.workspace->isPreviewPlaying());
}

}  // namespace detached_preview_window_view_test
}  // namespace zividadaz::app
