// The detached preview's state: docking, undocking, which workspace the window shows and how the
// main editor comes back, with a scripted window host.
#include <gtest/gtest.h>

#include <QQuickWindow>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/editor/detached/EditorPreviewWindowController.h"
#include "app/editor/detached/EditorPreviewWindowPlacement.h"
#include "app/editor/workspace/EditorWorkspaceModel.h"
#include "app/editor/preview/PreviewScopeFormatting.h"
#include "tests/app/editor/WorkspaceFixture.h"

namespace zividadaz::app {
namespace editor_preview_window_controller_test {

using zividadaz::testing::eventsUntil;
using zividadaz::testing::WorkspaceFixture;

// A window host that records what it is asked and lets the test close its "window".
class ScriptedHost final : public EditorPreviewWindowHosting {
 public:
  QQuickWindow* previewWindow() const override { return nullptr; }
  void attachMainWindow(QQuickWindow* window) override { attached.push_back(window); }
  void presentPreviewWindow(EditorWorkspaceModel* workspace, std::function<void()> showEditor,
                            std::function<void()> dockToEditor, std::function<void()> close) override {
    shown.push_back(workspace);
    onShowEditor = std::move(showEditor);
    onDockToEditor = std::move(dockToEditor);
    onClose = std::move(close);
    windowOpen = true;
  }
  void focusPreviewWindow() override { ++focuses; }
  void closePreviewWindow() override {
    ++closeRequests;
    userCloses();
  }
  // The window's close, by its close button or by a request.
  void userCloses() {
    if (!windowOpen) return;
    windowOpen = false;
    if (auto close = std::exchange(onClose, {})) close();
  }

  std::vector<QQuickWindow*> attached;
  std::vector<EditorWorkspaceModel*> shown;
  std::function<void()> onShowEditor;
  std::function<void()> onDockToEditor;
  std::function<void()> onClose;
  bool windowOpen = false;
  int focuses = 0;
  int closeRequests = 0;
};

// A main window that can tell how many receivers its closing notice has.
class MainWindow final : public QQuickWindow {
 public:
  int closingReceivers() const { return receivers(SIGNAL(closing(QQuickCloseEvent*))); }
};

struct Harness {
  Harness() {
    auto scripted = std::make_unique<ScriptedHost>();
    host = scripted.get();
    controller = std::make_unique<EditorPreviewWindowController>(
        std::move(scripted), [this] { events.push_back("activate"); },
        [this](QWindow* window) { events.push_back(window == &mainWindow ? "present main" : "present other"); });
    controller->reopenMainWindow = [this] { events.push_back("reopen"); };
  }

  WorkspaceFixture fixture;
  std::unique_ptr<EditorWorkspaceModel> workspace = fixture.open(eventsUntil(6));
  MainWindow mainWindow;
  ScriptedHost* host = nullptr;
  std::vector<std::string> events;
  std::unique_ptr<EditorPreviewWindowController> controller;
};

TEST(EditorPreviewWindowControllerTest, UndockingNeedsAWorkspaceAndShowsItInTheWindow) {
  Harness h;
  h.controller->undockPreview();
  h.controller->focusPreviewWindow();
  EXPECT_FALSE(h.controller->isPreviewUndocked());
  EXPECT_TRUE(h.host->shown.empty());

  h.controller->syncWorkspace(h.workspace.get());
  EXPECT_TRUE(h.host->shown.empty()) << "docked: a new workspace opens no window";
  h.controller->undockPreview();
  h.controller->undockPreview();
  EXPECT_TRUE(h.controller->isPreviewUndocked());
  EXPECT_EQ(h.host->shown, (std::vector<EditorWorkspaceModel*>{h.workspace.get(), h.workspace.get()}));

  // Focus while undocked fronts the window; a new workspace switches its content.
  h.controller->focusPreviewWindow();
  EXPECT_EQ(h.host->focuses, 1);
  const auto other = h.fixture.open(eventsUntil(3));
  h.controller->syncWorkspace(other.get());
  EXPECT_EQ(h.host->shown.back(), other.get());
}

TEST(EditorPreviewWindowControllerTest, ClosingTheWindowDocksAndBringsTheEditorBack) {
  struct Case {
    const char* name;
    bool mainWindowClosed;
    std::vector<std::string> expected;
  };
  const Case cases[] = {{"main window alive", false, {"present main", "activate"}},
                        {"main window closed", true, {"activate", "reopen"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h;
    h.mainWindow.show();
    h.controller->attachMainWindow(&h.mainWindow);
    h.controller->syncWorkspace(h.workspace.get());
    h.controller->undockPreview();
    if (c.mainWindowClosed) h.mainWindow.close();
    h.events.clear();

    h.host->userCloses();
    EXPECT_FALSE(h.controller->isPreviewUndocked());
    EXPECT_EQ(h.events, c.expected);
  }
}

TEST(EditorPreviewWindowControllerTest, ClosingTheEditorDocksWithoutFrontingIt) {
  Harness h;
  h.controller->attachMainWindow(&h.mainWindow);
  h.controller->syncWorkspace(h.workspace.get());
  h.controller->undockPreview();
  h.events.clear();

  // Undocked: the window closes, the editor stays where it is.
  h.controller->syncWorkspace(nullptr);
  EXPECT_FALSE(h.controller->isPreviewUndocked());
  EXPECT_EQ(h.host->closeRequests, 1);
  EXPECT_TRUE(h.events.empty());

  // Docked: only the next close skips fronting; the one after fronts again.
  h.controller->syncWorkspace(nullptr);
  EXPECT_EQ(h.host->closeRequests, 1);
  h.controller->syncWorkspace(h.workspace.get());
  h.controller->undockPreview();
  h.events.clear();
  h.host->userCloses();
  EXPECT_TRUE(h.events.empty());
  h.controller->undockPreview();
  h.host->userCloses();
  EXPECT_EQ(h.events, (std::vector<std::string>{"present main", "activate"}));
}

TEST(EditorPreviewWindowControllerTest, DockAlwaysFrontsTheEditorAndShowEditorKeepsTheWindow) {
  Harness h;
  h.controller->attachMainWindow(&h.mainWindow);
  h.controller->syncWorkspace(h.workspace.get());
  h.controller->closeDetachedPreview();  // docked: arms "do not front" for the next close

  h.controller->undockPreview();
  h.events.clear();
  h.host->onShowEditor();
  EXPECT_EQ(h.events, (std::vector<std::string>{"present main", "activate"}));
  EXPECT_TRUE(h.controller->isPreviewUndocked());

  h.events.clear();
  h.host->onDockToEditor();
  EXPECT_FALSE(h.controller->isPreviewUndocked());
  EXPECT_EQ(h.events, (std::vector<std::string>{"present main", "activate"}));

  // Docking while docked just brings the editor forward.
  h.events.clear();
  h.controller->dockPreview();
  EXPECT_EQ(h.events, (std::vector<std::string>{"present main", "activate"}));
}

// The editor minimised while the preview had its own window comes back as it stood before: a
// maximised editor stays maximised instead of falling back to its first size.
TEST(EditorPreviewWindowControllerTest, DockingUnminimisesTheEditorInTheStateItHad) {
  for (const Qt::WindowStates before : {Qt::WindowStates(Qt::WindowMaximized), Qt::WindowStates(Qt::WindowFullScreen),
                                        Qt::WindowStates(Qt::WindowNoState)}) {
    SCOPED_TRACE(before.toInt());
    Harness h;
    h.mainWindow.setWindowStates(before);
    h.mainWindow.show();
    h.controller->attachMainWindow(&h.mainWindow);
    h.controller->syncWorkspace(h.workspace.get());
    h.controller->undockPreview();
    h.mainWindow.setWindowStates(before | Qt::WindowMinimized);
    h.controller->dockPreview();
    EXPECT_EQ(h.mainWindow.windowStates(), before);
    EXPECT_TRUE(h.mainWindow.isVisible());
  }
}

TEST(EditorPreviewWindowControllerTest, TheMainWindowIsWatchedOnceAndForgottenWhenItCloses) {
  Harness h;
  h.mainWindow.show();
  h.controller->attachMainWindow(&h.mainWindow);
  h.controller->attachMainWindow(&h.mainWindow);
  EXPECT_EQ(h.mainWindow.closingReceivers(), 1);
  EXPECT_EQ(h.host->attached, (std::vector<QQuickWindow*>{&h.mainWindow}));

  // Another main window takes over the watch.
  MainWindow second;
  h.controller->attachMainWindow(&second);
  EXPECT_EQ(h.mainWindow.closingReceivers(), 0);
  EXPECT_EQ(second.closingReceivers(), 1);

  second.show();
  second.close();
  EXPECT_EQ(second.closingReceivers(), 0);
  h.controller->restoreMainEditor();
  EXPECT_EQ(h.events, (std::vector<std::string>{"activate", "reopen"}));
}

TEST(EditorPreviewWindowControllerTest, WindowCallbacksOutlivingTheControllerDoNothing) {
  Harness h;
  h.controller->syncWorkspace(h.workspace.get());
  h.controller->undockPreview();
  auto close = h.host->onClose;
  auto dock = h.host->onDockToEditor;
  auto showEditor = h.host->onShowEditor;
  h.controller.reset();
  h.events.clear();
  close();
  dock();
  showEditor();
  EXPECT_TRUE(h.events.empty());
}

TEST(EditorPreviewWindowPlacementTest, ANewWindowGoesWhereTheMainWindowIs) {
  struct Case {
    const char* name;
    std::optional<QRect> mainArea;
    std::optional<QRect> primary;
    QRect expected;
  };
  const Case cases[] = {
      {"main window on a second display", QRect(1920, 0, 1280, 1024), QRect(0, 0, 1920, 1080),
       QRect(1920, 0, 1280, 1024)},
      {"no main window", std::nullopt, QRect(0, 0, 1920, 1080), QRect(420, 180, 1080, 720)},
      {"no main window, offset primary", std::nullopt, QRect(100, 50, 1280, 800), QRect(200, 90, 1080, 720)},
      {"no display at all", std::nullopt, std::nullopt, QRect(0, 0, 1080, 720)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(preferredInitialFrame(c.mainArea, c.primary), c.expected);
  }
}

// The frame the window manager draws around the content lies inside the chosen frame: the title
// bar of a window that fills a display starts at the display's top, not above it.
TEST(EditorPreviewWindowPlacementTest, TheDecorationsLieInsideTheFrame) {
  struct Case {
    const char* name;
    QRect frame;
    QMargins decorations;
    QRect content;
  };
  const Case cases[] = {
      {"no window manager", QRect(0, 0, 1920, 1080), QMargins(), QRect(0, 0, 1920, 1080)},
      {"title bar and borders", QRect(0, 0, 1920, 1080), QMargins(1, 24, 1, 1), QRect(1, 24, 1918, 1055)},
      {"below a top panel", QRect(0, 30, 1920, 1050), QMargins(4, 28, 4, 4), QRect(4, 58, 1912, 1018)},
      {"second display", QRect(1920, 0, 1280, 1024), QMargins(2, 20, 2, 2), QRect(1922, 20, 1276, 1002)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QRect content = contentGeometryInFrame(c.frame, c.decorations);
    EXPECT_EQ(content, c.content);
    EXPECT_EQ(content.marginsAdded(c.decorations), c.frame);
  }
}

TEST(EditorPreviewWindowPlacementTest, TheProjectNameIsThePackageNameWithoutItsExtension) {
  const std::pair<const char*, const char*> cases[] = {
      {"/home/me/Videos/Demo Take.zividadaz", "Demo Take"},
      {"/home/me/Videos/Demo Take.zividadaz/", "Demo Take"},
      {"/tmp/v1.2 final.zividadaz", "v1.2 final"},
      {"/tmp/session", "session"},
      {"<b>Bold & co.zividadaz", "<b>Bold & co"},
  };
  for (const auto& [path, expected] : cases) {
    EXPECT_EQ(PreviewScopeFormatting::projectName(path), expected) << path;
  }
}

}  // namespace editor_preview_window_controller_test
}  // namespace zividadaz::app
