// The recording workspace: where the control strip goes, its clock, its Stop button, the main
// window around a recording, and the editor's detached preview around a capture.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QTest>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "app/editor/detached/EditorPreviewWindowController.h"
#include "app/recorder/windows/EditorCaptureWorkspaceController.h"
#include "app/recorder/windows/RecordingWorkspaceController.h"
#include "app/recorder/windows/WholePixelRect.h"
#include "tests/app/design/QmlScene.h"
#include "tests/app/editor/WorkspaceFixture.h"
#include "tests/app/recorder/RecorderScreenFixtures.h"
#include "tests/fakes/FakeRecorderCollaborators.h"

namespace zividadaz::app {
namespace recording_workspace_controller_test {

using app::testing::laptopScreens;
using app::testing::StandInMainWindow;
using std::chrono::seconds;
using std::chrono::system_clock;

CaptureSourceOption source(RecordingTarget target, std::optional<Rect2D> bounds = std::nullopt) {
  return CaptureSourceOption{"source", CaptureSourceOption::Kind::display, "Notes", "", std::move(target), bounds,
                             std::nullopt, std::nullopt};
}

TEST(RecordingWorkspaceControllerTest, TheStripIsCentredAtTheTopOfADisplayTheRecordingDoesNotShow) {
  const X11Screens screens = laptopScreens(true);
  const Rect2D onLaptop{580, 18, 352, 78};
  const Rect2D onSecond{1512 + 784, 102 + 18, 352, 78};
  const Rect2D mainOnSecond{2000, 500, 800, 600};
  struct Case {
    const char* name;
    CaptureSourceOption option;
    std::optional<Rect2D> mainWindow;
    Rect2D expected;
  } cases[] = {
      {"display: on the other one", source(RecordingTarget::display("7")), std::nullopt, onSecond},
      {"second display: on the other one", source(RecordingTarget::display("9")), std::nullopt, onLaptop},
      {"unknown display: the main window's", source(RecordingTarget::display("3")), mainOnSecond, onSecond},
      {"unknown display, no main window: the primary", source(RecordingTarget::display("3")), std::nullopt, onLaptop},
      {"window by the centre of its bounds", source(RecordingTarget::window("5"), Rect2D{1600, 0, 400, 300}),
       std::nullopt, onSecond},
      {"window without bounds", source(RecordingTarget::window("5")), mainOnSecond, onSecond},
      {"area by its display, not its rectangle", source(RecordingTarget::area("9", Rect2D{0, 0, 400, 300})),
       std::nullopt, onSecond},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(RecordingWorkspaceController::stripFrame(c.option, screens, c.mainWindow), c.expected);
  }
  // With one display there is no room: the strip is recorded.
  EXPECT_EQ(RecordingWorkspaceController::stripFrame(source(RecordingTarget::display("7")), laptopScreens(),
                                                     std::nullopt),
            onLaptop);
  // An area under the strip's place: the strip moves just below the area.
  EXPECT_EQ(RecordingWorkspaceController::stripFrame(source(RecordingTarget::area("7", Rect2D{300, 700, 800, 282})),
                                                     laptopScreens(), std::nullopt),
            (Rect2D{580, 290, 352, 78}));
  // Below a panel the window manager reserves at the top.
  EXPECT_EQ(RecordingWorkspaceController::stripFrame(source(RecordingTarget::display("7")),
                                                     laptopScreens(false, Rect2D{0, 30, 1512, 952}), std::nullopt),
            (Rect2D{580, 48, 352, 78}));
  EXPECT_EQ(RecordingWorkspaceController::stripFrame(source(RecordingTarget::display("7")), X11Screens(), std::nullopt),
            std::nullopt);
}

TEST(RecordingWorkspaceControllerTest, TheElapsedTimeCountsWholeSeconds) {
  const system_clock::time_point start(seconds(1'700'000'000));
  struct Case {
    std::chrono::milliseconds elapsed;
    const char* label;
  } cases[] = {
      {seconds(0), "00:00"},       {std::chrono::milliseconds(999), "00:00"}, {seconds(59), "00:59"},
      {seconds(425), "07:05"},     {seconds(3599), "59:59"},                  {seconds(3600), "01:00:00"},
      {seconds(360000), "100:00:00"}, {seconds(-5), "00:00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(RecordingControlStripModel::elapsedLabel(start, start + c.elapsed), c.label);
  }
}

struct Harness {
  Harness()
      : controller([] { return laptopScreens(); }, nullptr, [this] { return now; }) {
    controller.attachMainWindow(&mainWindow);
    mainWindow.show();
  }

  QQuickItem* stripItem(const char* name) const {
    return app::testing::findDescendant(controller.controlPanel()->contentItem(), QString::fromLatin1(name));
  }

  system_clock::time_point now{seconds(1'700'000'000)};
  StandInMainWindow mainWindow;
  RecordingWorkspaceController controller;
};

TEST(RecordingWorkspaceControllerTest, TheMainWindowMakesWayForTheStripAndComesBack) {
  Harness h;
  h.controller.prepareForCapture(source(RecordingTarget::display("7")));
  EXPECT_FALSE(h.mainWindow.isVisible());
  EXPECT_EQ(h.controller.controlPanel(), nullptr);

  h.controller.recordingDidStart(source(RecordingTarget::display("7")));
  QQuickWindow* strip = h.controller.controlPanel();
  ASSERT_NE(strip, nullptr);
  EXPECT_TRUE(strip->isVisible());
  EXPECT_EQ(strip->geometry(), QRect(580, 18, 352, 78));
  EXPECT_TRUE(strip->flags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_TRUE(strip->flags().testFlag(Qt::FramelessWindowHint));
  // What the user types goes on to the recorded application.
  EXPECT_TRUE(strip->flags().testFlag(Qt::WindowDoesNotAcceptFocus));
  EXPECT_NE(QGuiApplication::focusWindow(), strip);
  EXPECT_EQ(h.stripItem("sourceTitle")->property("text").toString(), "Notes");
  EXPECT_EQ(h.stripItem("elapsed")->property("text").toString(), "00:00");

  h.controller.recordingWillStop();
  EXPECT_EQ(h.controller.controlPanel(), nullptr);
  h.mainWindow.showMinimized();
  h.mainWindow.hide();
  h.controller.restoreMainWorkspace();
  EXPECT_TRUE(h.mainWindow.isVisible());
  EXPECT_FALSE(h.mainWindow.windowStates().testFlag(Qt::WindowMinimized));
}

// A maximised or full-screen window stays so (showNormal() would drop it); a minimised one comes
// back shown, in the state it had under the minimised flag; a normal one at its own frame.
TEST(RecordingWorkspaceControllerTest, TheMainWindowComesBackAsItStood) {
  for (const app::testing::MainWindowStateCase& c : app::testing::mainWindowStateCases()) {
    SCOPED_TRACE(c.name);
    Harness h;
    h.mainWindow.setGeometry(QRect(120, 90, 700, 500));
    h.mainWindow.setWindowStates(c.before);
    const QRect frame = h.mainWindow.geometry();
    h.controller.prepareForCapture(source(RecordingTarget::display("7")));
    h.controller.recordingDidStart(source(RecordingTarget::display("7")));
    h.controller.recordingWillStop();
    h.controller.restoreMainWorkspace();
    EXPECT_TRUE(h.mainWindow.isVisible());
    EXPECT_EQ(h.mainWindow.windowStates(), c.after);
    if (c.after == Qt::WindowNoState) {
      EXPECT_EQ(h.mainWindow.geometry(), frame);
    }
  }
}

TEST(RecordingWorkspaceControllerTest, TheTeleprompterLeavesTheRecordedDisplayWhenThereIsRoom) {
  auto teleprompter =
      std::make_shared<TeleprompterWindowController>([] { return laptopScreens(true); });
  RecordingWorkspaceController controller([] { return laptopScreens(true); });
  controller.teleprompter = teleprompter;
  teleprompter->present("notes");
  ASSERT_EQ(teleprompter->panel()->geometry(), QRect(120, 342, 420, 520));
  controller.prepareForCapture(source(RecordingTarget::display("7")));
  // Near the bottom-left corner of the other display.
  EXPECT_EQ(teleprompter->panel()->geometry(), QRect(1632, 542, 420, 520));
  controller.restoreMainWorkspace();
  EXPECT_EQ(teleprompter->panel()->geometry(), QRect(1632, 542, 420, 520));
}

// The user works in a recorded window: the strip and the teleprompter keep out of it and of the
// title bar and borders a manager draws around it (assumed: 8 at the sides and bottom, 32 on top)
// wherever there is room, and never cover each other. Global points on a 1512 x 982 laptop, y up;
// the strip's own place is {580, 886}, the teleprompter's {120, 120, 420, 520}.
TEST(RecordingWorkspaceControllerTest, TheStripAndTheTeleprompterKeepOutOfARecordedWindow) {
  struct Case {
    const char* name;
    Rect2D window;
    bool secondDisplay;
    QRect strip;
    QRect teleprompter;
  };
  const QRect stripHome(580, 18, 352, 78);
  const QRect teleprompterHome(120, 342, 420, 520);
  const Case cases[] = {
      {"clear of both", Rect2D{1000, 100, 400, 300}, false, stripHome, teleprompterHome},
      // 1,270 points free to its right.
      {"on the left: the teleprompter goes beside it", Rect2D{0, 0, 234, 900}, false, stripHome,
       QRect(258, 342, 420, 520)},
      {"under the strip's place, no room above: the strip goes below it", Rect2D{600, 500, 700, 420}, false,
       QRect(580, 498, 352, 78), teleprompterHome},
      // Below the window is where the teleprompter went.
      {"under both places: the teleprompter goes right of it, the strip too", Rect2D{200, 400, 500, 560}, false,
       QRect(716, 18, 352, 78), QRect(724, 342, 420, 520)},
      // Only the title bar reaches under the strip's place; there is room above it.
      {"its title bar under the strip", Rect2D{600, 560, 700, 300}, false, QRect(580, 4, 352, 78),
       teleprompterHome},
      {"maximised, one display: no room, both stay", Rect2D{0, 0, 1500, 950}, false, stripHome, teleprompterHome},
      {"maximised, a second display: both go there", Rect2D{0, 0, 1500, 950}, true, QRect(1512 + 784, 102 + 18, 352, 78),
       QRect(1632, 542, 420, 520)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const X11Screens screens = laptopScreens(c.secondDisplay);
    const CaptureSourceOption window = source(RecordingTarget::window("5"), c.window);
    auto teleprompter = std::make_shared<TeleprompterWindowController>([&] { return screens; });
    RecordingWorkspaceController controller([&] { return screens; });
    controller.teleprompter = teleprompter;
    teleprompter->present("notes");
    ASSERT_EQ(teleprompter->panel()->geometry(), teleprompterHome);
    controller.prepareForCapture(window);
    controller.recordingDidStart(window);
    ASSERT_NE(controller.controlPanel(), nullptr);
    EXPECT_EQ(controller.controlPanel()->geometry(), c.strip);
    EXPECT_EQ(teleprompter->panel()->geometry(), c.teleprompter);
    EXPECT_FALSE(controller.controlPanel()->geometry().intersects(teleprompter->panel()->geometry()));
  }
  // A window whose bounds are unknown leaves both where they are.
  EXPECT_EQ(RecordingWorkspaceController::capturedRegion(source(RecordingTarget::window("5")), laptopScreens()),
            std::nullopt);
}

// The teleprompter where the strip goes, on the one recorded display: neither is out of the
// recording, and the strip goes below the teleprompter rather than under it.
TEST(RecordingWorkspaceControllerTest, TheStripNeverGoesUnderTheTeleprompter) {
  auto teleprompter = std::make_shared<TeleprompterWindowController>([] { return laptopScreens(); });
  RecordingWorkspaceController controller([] { return laptopScreens(); });
  controller.teleprompter = teleprompter;
  teleprompter->present("notes");
  // The user moved it to the top, over the strip's place.
  teleprompter->panel()->setGeometry(QRect(560, 40, 420, 520));
  controller.prepareForCapture(source(RecordingTarget::display("7")));
  controller.recordingDidStart(source(RecordingTarget::display("7")));
  ASSERT_NE(controller.controlPanel(), nullptr);
  EXPECT_EQ(teleprompter->panel()->geometry(), QRect(560, 40, 420, 520));
  EXPECT_EQ(controller.controlPanel()->geometry(), QRect(580, 40 + 520 + 8 + 8, 352, 78));
}

TEST(RecordingWorkspaceControllerTest, WithoutAMainWindowOnlyTheStripChanges) {
  RecordingWorkspaceController controller([] { return laptopScreens(); });
  controller.prepareForCapture(source(RecordingTarget::display("7")));
  controller.recordingDidStart(source(RecordingTarget::display("7")));
  EXPECT_NE(controller.controlPanel(), nullptr);
  controller.restoreMainWorkspace();
  EXPECT_EQ(controller.controlPanel(), nullptr);
}

TEST(RecordingWorkspaceControllerTest, StopRunsTheActionSetWhenPressed) {
  Harness h;
  h.controller.recordingDidStart(source(RecordingTarget::display("7")));
  QQuickWindow* strip = h.controller.controlPanel();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(strip));
  QQuickItem* stop = h.stripItem("stopButton");
  ASSERT_NE(stop, nullptr);
  // Unset: nothing happens.
  app::testing::clickCentre(strip, stop);
  int stops = 0;
  h.controller.stopAction = [&stops] { ++stops; };
  app::testing::clickCentre(strip, stop);
  EXPECT_EQ(stops, 1);
}

TEST(RecordingWorkspaceControllerTest, ClosingTheStripFromTheWindowManagerStopsLikeItsButton) {
  Harness h;
  h.controller.recordingDidStart(source(RecordingTarget::display("7")));
  QQuickWindow* strip = h.controller.controlPanel();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(strip));
  int stops = 0;
  h.controller.stopAction = [&] {
    ++stops;
    h.controller.recordingWillStop();
  };

  // What the window manager's close (WM_DELETE_WINDOW) becomes: a close event the window may refuse.
  EXPECT_FALSE(strip->close());
  EXPECT_TRUE(strip->isVisible());
  EXPECT_EQ(h.controller.controlPanel(), strip);
  ASSERT_TRUE(QTest::qWaitFor([&] { return stops == 1; }));
  EXPECT_EQ(h.controller.controlPanel(), nullptr);
}

TEST(RecordingWorkspaceControllerTest, WithoutAStopActionTheStripStaysOpen) {
  Harness h;
  h.controller.recordingDidStart(source(RecordingTarget::display("7")));
  QQuickWindow* strip = h.controller.controlPanel();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(strip));
  EXPECT_FALSE(strip->close());
  QCoreApplication::processEvents();
  EXPECT_TRUE(strip->isVisible());
  EXPECT_EQ(h.controller.controlPanel(), strip);
}

TEST(RecordingWorkspaceControllerTest, TheNoopDoesNothing) {
  NoopRecordingWorkspaceController noop;
  noop.prepareForCapture(source(RecordingTarget::display("7")));
  noop.recordingDidStart(source(RecordingTarget::display("7")));
  noop.recordingWillStop();
  noop.restoreMainWorkspace();
}

// A preview window host that only records whether its window is open.
class PreviewHost final : public EditorPreviewWindowHosting {
 public:
  QQuickWindow* previewWindow() const override { return nullptr; }
  void attachMainWindow(QQuickWindow*) override {}
  void presentPreviewWindow(EditorWorkspaceModel*, std::function<void()>, std::function<void()>,
                            std::function<void()> close) override {
    onClose = std::move(close);
    open = true;
    ++presentations;
  }
  void focusPreviewWindow() override {}
  void closePreviewWindow() override {
    open = false;
    if (auto close = std::exchange(onClose, {})) close();
  }

  std::function<void()> onClose;
  bool open = false;
  int presentations = 0;
};

struct PreviewHarness {
  PreviewHarness() {
    auto owned = std::make_unique<PreviewHost>();
    host = owned.get();
    preview = std::make_shared<EditorPreviewWindowController>(
        std::move(owned), [] {}, [this](QWindow*) { ++editorPresentations; });
    preview->attachMainWindow(&mainWindow);
    preview->syncWorkspace(workspace.get());
    preview->undockPreview();
    controller = std::make_unique<EditorCaptureWorkspaceController>(recording, preview);
  }

  zividadaz::testing::WorkspaceFixture fixture;
  std::unique_ptr<EditorWorkspaceModel> workspace = fixture.open();
  QQuickWindow mainWindow;
  PreviewHost* host = nullptr;
  int editorPresentations = 0;
  std::shared_ptr<EditorPreviewWindowController> preview;
  std::shared_ptr<zividadaz::testing::FakeRecordingWorkspaceController> recording =
      std::make_shared<zividadaz::testing::FakeRecordingWorkspaceController>();
  std::unique_ptr<EditorCaptureWorkspaceController> controller;
};

TEST(RecordingWorkspaceControllerTest, AnUndockedPreviewComesBackOnlyAfterAFailedStart) {
  const CaptureSourceOption display = source(RecordingTarget::display("7"));
  {
    PreviewHarness h;
    ASSERT_TRUE(h.preview->isPreviewUndocked());
    h.controller->prepareForCapture(display);
    EXPECT_FALSE(h.host->open);
    EXPECT_FALSE(h.preview->isPreviewUndocked());
    EXPECT_EQ(h.editorPresentations, 0) << "the main editor must not pop up before a capture";
    h.controller->restoreMainWorkspace();
    EXPECT_TRUE(h.host->open);
    EXPECT_TRUE(h.preview->isPreviewUndocked());
    EXPECT_EQ(h.recording->calls, (std::vector<std::string>{"prepareForCapture:source", "restoreMainWorkspace"}));
  }
  {
    PreviewHarness h;
    h.controller->prepareForCapture(display);
    h.controller->recordingDidStart(display);
    h.controller->recordingWillStop();
    h.controller->restoreMainWorkspace();
    EXPECT_FALSE(h.host->open);
    EXPECT_FALSE(h.preview->isPreviewUndocked());
    EXPECT_EQ(h.recording->calls, (std::vector<std::string>{"prepareForCapture:source", "recordingDidStart:source",
                                                            "recordingWillStop", "restoreMainWorkspace"}));
  }
  {
    // The editor closed in between: nothing to reopen, and the next failed start reopens nothing.
    PreviewHarness h;
    h.controller->prepareForCapture(display);
    h.preview->syncWorkspace(nullptr);
    h.controller->restoreMainWorkspace();
    EXPECT_FALSE(h.host->open);
    EXPECT_FALSE(h.controller->shouldRestoreDetachedPreviewAfterCaptureFailure());
  }
}

}  // namespace recording_workspace_controller_test
}  // namespace zividadaz::app
