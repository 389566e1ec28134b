// From the first click to the editor, end to end: the application as its entry starts it (real
// services on the test desktop, no tray, temporary XDG folders), driven only by XTest input on
// controls found by their object names: the launcher's source row, the display in the picker,
// Start; after the countdown three clicks on the desktop during three seconds; the control
// strip's Stop. The Editor tab must then show the project, whose screen movie lasts the three
// seconds and whose events hold the clicks. Beside it, the keys after a keyboard take and after a
// tab switch that follows a Tab to Export MP4, and the launcher following the desktop's windows,
// in the same running application. Needs the test desktop's X server (the Xvfb run of this
// target); named *ViewTest so that run picks it up.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>
#include <QTest>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <X11/keysym.h>
#include <unistd.h>

#include "app/editor/workspace/EditorWorkspaceModel.h"
#include "app/recorder/model/RecorderAppModel.h"
#include "app/recorder/windows/RecordingWorkspaceController.h"
#include "app/shell/entry/ApplicationSession.h"
#include "app/shell/panels/CaptureSourcePickerSheetModel.h"
#include "app/shell/windows/WindowManager.h"
#include "engine/project/ProjectPackage.h"
#include "tests/app/design/QmlScene.h"
#include "tests/app/shell/LiveApplication.h"
#include "tests/support/Ffprobe.h"
#include "tests/support/TestX11Window.h"
#include "tests/support/XTestInput.h"

namespace zividadaz::app {
namespace recording_to_editor_view_test {

using Clock = std::chrono::steady_clock;
using ::zividadaz::app::testing::findDescendant;
using ::zividadaz::testing::LiveApplication;
using ::zividadaz::testing::XTestInput;

// A left click through the X server at the centre of `item`, as a user's hand gives it.
void clickThroughServer(XTestInput& input, const QQuickItem& item) {
  const QPointF centre = item.mapToGlobal(QPointF(item.width() / 2, item.height() / 2));
  input.moveTo(static_cast<int>(std::lround(centre.x())), static_cast<int>(std::lround(centre.y())));
  input.click(1);
}

// Waits, turning the event loop, until `found` returns a visible item; null after `timeout`.
QQuickItem* waitForItem(const std::function<QQuickItem*()>& found, std::chrono::milliseconds timeout) {
  QQuickItem* item = nullptr;
  const bool ready = QTest::qWaitFor(
      [&] {
        item = found();
        return item != nullptr && item->isVisible() && item->isEnabled() && item->width() > 0;
      },
      static_cast<int>(timeout.count()));
  return ready ? item : nullptr;
}

// Turns the event loop until `moment`.
void turnEventsUntil(Clock::time_point moment) {
  while (Clock::now() < moment) QTest::qWait(5);
}

// The source a picker row shows.
CaptureSourceRowValue sourceOf(const QQuickItem& row) { return row.property("source").value<CaptureSourceRowValue>(); }

// The first row of the picker that lists a display.
QQuickItem* displayRow(QQuickItem* sheet) {
  if (sheet == nullptr) return nullptr;
  std::vector<QQuickItem*> pending{sheet};
  while (!pending.empty()) {
    QQuickItem* next = pending.back();
    pending.pop_back();
    if (next->objectName() == QLatin1String("sourceRow") &&
        sourceOf(*next).kind == static_cast<int>(CaptureSourceOption::Kind::display)) {
      return next;
    }
    const QList<QQuickItem*> children = next->childItems();
    pending.insert(pending.end(), children.begin(), children.end());
  }
  return nullptr;
}

// Gives the test's window another process's id (this one's parent): the recorder never lists its
// own windows.
void belongToAnotherProcess(const ::zividadaz::testing::TestX11Window& window) {
  const desktop::XcbDisplayConnection display = desktop::connectToDisplay(std::nullopt);
  xcb_connection_t* connection = display.connection.get();
  const auto parent = static_cast<std::uint32_t>(getppid());
  desktop::checkRequest(connection,
                        xcb_change_property_checked(connection, XCB_PROP_MODE_REPLACE, window.id(),
                                                    desktop::internAtom(connection, "_NET_WM_PID"), XCB_ATOM_CARDINAL,
                                                    32, 1, &parent),
                        "xcb_change_property");
}

// The application's main window once it shows and the bootstrap, started by its first frame, has
// listed the sources; null, with a test failure, otherwise.
QQuickWindow* listedMainWindow(LiveApplication& app) {
  QQuickWindow* window = app.mainWindow();
  if (window == nullptr || !QTest::qWaitForWindowExposed(window)) {
    ADD_FAILURE() << "the main window does not show";
    return nullptr;
  }
  if (!QTest::qWaitFor([&] { return !app.model().availableSources().empty() && !app.model().isBusy(); }, 20000)) {
    ADD_FAILURE() << "no source listed: " << app.model().statusMessage().toStdString();
    return nullptr;
  }
  return window;
}

TEST(RecordingToEditorViewTest, ClicksFromTheLauncherToStopOpenTheRecordedProjectInTheEditor) {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs the test desktop's X server";
  LiveApplication app;
  QQuickWindow* shown = listedMainWindow(app);
  ASSERT_NE(shown, nullptr);
  QQuickWindow& window = *shown;
  ASSERT_TRUE(::zividadaz::app::testing::activateWindow(&window));
  XTestInput input{std::nullopt};

  // The launcher's source row opens the picker; the display is picked there.
  QQuickItem* sourceRow = waitForItem([&] { return app.find(&window, "launcherSourceRow"); }, std::chrono::seconds(5));
  ASSERT_NE(sourceRow, nullptr);
  clickThroughServer(input, *sourceRow);
  QQuickItem* display = waitForItem([&] { return displayRow(app.find(&window, "sourcePickerSheet")); },
                                    std::chrono::seconds(5));
  ASSERT_NE(display, nullptr);
  const QString displayID = sourceOf(*display).id;
  ASSERT_FALSE(displayID.isEmpty());
  clickThroughServer(input, *display);
  ASSERT_TRUE(QTest::qWaitFor([&] { return app.find(&window, "sourcePickerSheet") == nullptr ||
                                           !app.find(&window, "sourcePickerSheet")->isVisible(); }, 5000));
  EXPECT_EQ(app.model().selectedSourceID(), displayID);

  // Start: the countdown, then the recording with the main window out of the way.
  QQuickItem* start = waitForItem([&] { return app.find(&window, "heroRecordButton"); }, std::chrono::seconds(5));
  ASSERT_NE(start, nullptr);
  clickThroughServer(input, *start);
  ASSERT_TRUE(QTest::qWaitFor([&] { return app.model().isRecording() || app.model().lifecycleError(); }, 20000));
  ASSERT_TRUE(app.model().isRecording()) << app.model().errorMessage().toStdString();
  const Clock::time_point recording = Clock::now();

  RecordingWorkspaceController& strip = app.session->root().recordingWorkspaceController();
  QQuickItem* stop = waitForItem([&] { return app.find(strip.controlPanel(), "stopButton"); }, std::chrono::seconds(2));
  ASSERT_NE(stop, nullptr);
  const QRectF stripArea(strip.controlPanel()->position(), strip.controlPanel()->size());
  // Three clicks on the desktop, clear of the strip, during the three seconds.
  std::vector<QPoint> clicks;
  for (int i = 0; i < 3; ++i) {
    turnEventsUntil(recording + std::chrono::milliseconds(500 + 1000 * i));
    QPoint at(300 + 500 * i, 700);
    if (stripArea.contains(at)) at.setY(static_cast<int>(stripArea.bottom()) + 100);
    input.moveTo(at.x(), at.y());
    input.click(1);
    clicks.push_back(at);
  }
  turnEventsUntil(recording + std::chrono::seconds(3));
  const QPointF stopCentre = stop->mapToGlobal(QPointF(stop->width() / 2, stop->height() / 2));
  clickThroughServer(input, *stop);
  const Clock::time_point stopped = Clock::now();

  // Within ten seconds the Editor tab shows the project.
  QQuickItem* editor = waitForItem([&] { return app.find(&window, "editorWorkspaceView"); }, std::chrono::seconds(10));
  ASSERT_NE(editor, nullptr) << app.model().statusMessage().toStdString() << " / "
                             << app.model().errorMessage().toStdString();
  EXPECT_LE(Clock::now() - stopped, std::chrono::seconds(10));
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(window.property("root").value<QObject*>()->property("selectedTab").toInt(), 1);
  QQuickItem* badge = app.find(&window, "stageBadge");
  ASSERT_NE(badge, nullptr);
  EXPECT_TRUE(QTest::qWaitFor([&] { return badge->property("title").toString() == QStringLiteral("EDITING"); }, 2000));
  EXPECT_EQ(app.find(&window, "editorEmptyState"), nullptr);
  EXPECT_EQ(editor->property("workspace").value<QObject*>(), app.model().editorWorkspace());

  // The project: the screen for as long as the recording ran (three seconds, and the time the
  // click on Stop took to arrive), and the three clicks.
  ASSERT_TRUE(app.model().activeProjectURL().has_value());
  const ProjectPackage package = ProjectPackage::load(*app.model().activeProjectURL());
  EXPECT_EQ(package.screenURL().filename(), "screen.mov");
  const nlohmann::json probe = ::zividadaz::testing::probeMedia(package.screenURL());
  const double seconds = std::stod(probe.at("format").value("duration", std::string("0")));
  const double recordingSeconds = std::chrono::duration<double>(stopped - recording).count();
  EXPECT_GE(recordingSeconds, 3.0);
  EXPECT_NEAR(seconds, recordingSeconds, 0.5);
  EXPECT_EQ(package.eventsURL().filename(), "events.json");
  // The three desktop clicks, in order, and nothing of the press on Stop: input on the
  // application's own windows is not the recording's, and no automatic zoom goes there.
  const EventTimeline events = package.loadEvents();
  std::vector<Vec2> recorded;
  for (const MouseEvent& event : events.mouseEvents) {
    if (event.kind == MouseEventKind::clicked) recorded.push_back(event.location);
  }
  const QSize desktop = window.screen()->size();
  const auto near = [&](Vec2 location, QPointF at) {
    return std::abs(location.x - at.x() / desktop.width()) < 0.005 &&
           std::abs(location.y - (1 - at.y() / desktop.height())) < 0.005;
  };
  ASSERT_EQ(recorded.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_TRUE(near(recorded[i], clicks[i])) << "click " << i << " at " << recorded[i].x << ", " << recorded[i].y;
  }
  const std::vector<ZoomSegment> zooms = package.loadEdits().timeline.zoomTrack.segments;
  EXPECT_FALSE(zooms.empty());
  for (const ZoomSegment& zoom : zooms) {
    EXPECT_FALSE(near(zoom.focus, stopCentre)) << "a zoom onto Stop from " << zoom.startTime << " s";
    EXPECT_LE(zoom.startTime, seconds);
  }
}

// A recorded window that closes ends the take: the editor opens with what was recorded, and its
// card says why the take ended.
TEST(RecordingToEditorViewTest, ClosingTheRecordedWindowOpensTheEditorSayingWhyTheTakeEnded) {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs the test desktop's X server";
  // A window of another process: the recorder never lists its own.
  ::zividadaz::testing::TestX11Window recorded({1200, 300, 320, 240}, 0x2060c0, "RecordedTest");
  belongToAnotherProcess(recorded);
  LiveApplication app;
  QQuickWindow* shown = listedMainWindow(app);
  ASSERT_NE(shown, nullptr);
  QQuickWindow& window = *shown;
  const std::string windowID = std::to_string(recorded.id());
  std::optional<CaptureSourceOption> source;
  for (const CaptureSourceOption& listed : app.model().availableSources()) {
    const auto* target = std::get_if<RecordingTarget::Window>(&listed.target.value);
    if (target != nullptr && target->windowID == windowID) source = listed;
  }
  ASSERT_TRUE(source) << "the test's window is not listed";
  app.model().setSelectedSourceID(QString::fromStdString(source->id));

  app.model().armRecordingCountdown(1, false);
  ASSERT_TRUE(QTest::qWaitFor([&] { return app.model().isRecording() || app.model().lifecycleError(); }, 20000));
  ASSERT_TRUE(app.model().isRecording()) << app.model().errorMessage().toStdString();
  QTest::qWait(1500);
  recorded.destroy();

  const char* status = "Recording stopped because the recorded window or display is gone. Editor session ready.";
  QQuickItem* editor = waitForItem([&] { return app.find(&window, "editorWorkspaceView"); }, std::chrono::seconds(20));
  ASSERT_NE(editor, nullptr) << app.model().statusMessage().toStdString() << " / "
                             << app.model().errorMessage().toStdString();
  ASSERT_TRUE(QTest::qWaitFor([&] { return app.model().statusMessage().startsWith(QString::fromLatin1(status)); }, 10000))
      << app.model().statusMessage().toStdString();
  EXPECT_FALSE(app.model().isRecording());
  ASSERT_TRUE(app.model().activeProjectURL().has_value());
  EXPECT_NO_THROW(ProjectPackage::load(*app.model().activeProjectURL()));
  // The Editor tab's card shows the status beside the capture check.
  QQuickItem* card = waitForItem([&] { return app.find(&window, "editorFeedback"); }, std::chrono::seconds(5));
  ASSERT_NE(card, nullptr);
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        QQuickItem* detail = findDescendant(card, QStringLiteral("detail"));
        return detail != nullptr && detail->property("text").toString().contains(QString::fromLatin1(status));
      },
      5000));
}

// A take started from the keyboard leaves Start Recording focused on the Record tab; the editor
// that opens after it takes the focus, so Space there plays the preview and starts no take.
TEST(RecordingToEditorViewTest, SpaceInTheEditorAfterAKeyboardTakePlaysThePreviewAndStartsNothing) {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs the test desktop's X server";
  LiveApplication app;
  QQuickWindow* shown = listedMainWindow(app);
  ASSERT_NE(shown, nullptr);
  QQuickWindow& window = *shown;
  ASSERT_TRUE(::zividadaz::app::testing::activateWindow(&window));
  XTestInput input{std::nullopt};

  QQuickItem* start = waitForItem([&] { return app.find(&window, "heroRecordButton"); }, std::chrono::seconds(5));
  ASSERT_NE(start, nullptr);
  start->forceActiveFocus(Qt::TabFocusReason);
  input.typeKey(XK_space);
  ASSERT_TRUE(QTest::qWaitFor([&] { return app.model().isRecording() || app.model().lifecycleError(); }, 20000));
  ASSERT_TRUE(app.model().isRecording()) << app.model().errorMessage().toStdString();
  QTest::qWait(1500);
  RecordingWorkspaceController& strip = app.session->root().recordingWorkspaceController();
  QQuickItem* stop = waitForItem([&] { return app.find(strip.controlPanel(), "stopButton"); }, std::chrono::seconds(2));
  ASSERT_NE(stop, nullptr);
  clickThroughServer(input, *stop);

  QQuickItem* editor = waitForItem([&] { return app.find(&window, "editorWorkspaceView"); }, std::chrono::seconds(20));
  ASSERT_NE(editor, nullptr) << app.model().errorMessage().toStdString();
  EditorWorkspaceModel* workspace = app.model().editorWorkspace();
  ASSERT_NE(workspace, nullptr);
  ASSERT_TRUE(::zividadaz::app::testing::activateWindow(&window));
  QQuickItem* recordTab = app.find(&window, "recordTab");
  ASSERT_NE(recordTab, nullptr);
  EXPECT_FALSE(recordTab->isEnabled());
  EXPECT_FALSE(start->hasActiveFocus());

  input.typeKey(XK_space);
  EXPECT_TRUE(QTest::qWaitFor([&] { return workspace->isPreviewPlaying(); }, 5000));
  // Long enough for a countdown to have begun.
  QTest::qWait(1000);
  EXPECT_FALSE(app.model().countdownRemainingSeconds().has_value());
  EXPECT_FALSE(app.model().isRecording());
  input.typeKey(XK_space);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !workspace->isPreviewPlaying(); }, 5000));

  // Export MP4 reached with Tab, then the Record tab and the Editor tab clicked: the focus is on
  // the editor's page, so Space plays again and exports nothing.
  QObject* root = window.property("root").value<QObject*>();
  QObject* host = root->property("editorTab").value<QObject*>();
  ASSERT_NE(host, nullptr);
  QQuickItem* exportButton = app.find(&window, "exportButton");
  ASSERT_NE(exportButton, nullptr);
  exportButton->forceActiveFocus(Qt::TabFocusReason);
  for (const auto& [tab, number] : {std::pair{"recordTabButton", 0}, std::pair{"editorTabButton", 1}}) {
    QQuickItem* button = app.find(&window, tab);
    ASSERT_NE(button, nullptr);
    clickThroughServer(input, *button);
    ASSERT_TRUE(QTest::qWaitFor([&] { return root->property("selectedTab").toInt() == number; }, 5000)) << tab;
  }
  EXPECT_FALSE(exportButton->hasActiveFocus());
  input.typeKey(XK_space);
  EXPECT_TRUE(QTest::qWaitFor([&] { return workspace->isPreviewPlaying(); }, 5000));
  input.typeKey(XK_Return);
  QTest::qWait(500);
  EXPECT_FALSE(host->property("isExporting").toBool());
  EXPECT_FALSE(app.model().countdownRemainingSeconds().has_value());
}

// The applications offered for exclusion follow the desktop's windows while the Record tab shows:
// a window that opens adds its application, one that closes takes it away, and a ticked one stays
// ticked on the same check box.
TEST(RecordingToEditorViewTest, TheExclusionListFollowsWindowsOpenedAndClosed) {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs the test desktop's X server";
  ::zividadaz::testing::TestX11Window first({200, 200, 320, 240}, 0x2060c0, "FirstFollowed");
  belongToAnotherProcess(first);
  LiveApplication app;
  QQuickWindow* shown = listedMainWindow(app);
  ASSERT_NE(shown, nullptr);
  QQuickWindow& window = *shown;
  app.model().setIncludeSystemAudio(true);
  const auto box = [&](const char* application) {
    return app.find(&window, (std::string("launcherExclusion:") + application).c_str());
  };
  QQuickItem* firstBox = waitForItem([&] { return box("FirstFollowed"); }, std::chrono::seconds(5));
  ASSERT_NE(firstBox, nullptr);
  app.model().setSystemAudioExclusion("FirstFollowed", true);
  ASSERT_TRUE(QTest::qWaitFor([&] { return firstBox->property("checked").toBool(); }, 2000));

  {
    ::zividadaz::testing::TestX11Window second({600, 200, 320, 240}, 0xc06020, "AFollowedLater");
    belongToAnotherProcess(second);
    EXPECT_NE(waitForItem([&] { return box("AFollowedLater"); }, std::chrono::seconds(5)), nullptr);
    EXPECT_EQ(box("FirstFollowed"), firstBox);
    EXPECT_TRUE(firstBox->property("checked").toBool());
  }
  EXPECT_TRUE(QTest::qWaitFor([&] { return box("AFollowedLater") == nullptr; }, 5000));
  EXPECT_EQ(box("FirstFollowed"), firstBox);
  EXPECT_TRUE(firstBox->property("checked").toBool());
}

}  // namespace recording_to_editor_view_test
}  // namespace zividadaz::app
