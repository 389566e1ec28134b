#include "app/recorder/windows/RecordingWorkspaceController.h"

#include <QVariantMap>

#include <cmath>
#include <utility>
#include <vector>

#include "app/recorder/windows/UncapturedPlacement.h"
#include "app/recorder/windows/WholePixelRect.h"
#include "app/recorder/x11/X11WindowHints.h"
#include "app/support/MainThread.h"

namespace zividadaz::app {

namespace {

constexpr const char* kRecordingWorkspaceOwner = "RecordingWorkspaceController";
constexpr const char* kStripFile = "RecordingControlStrip.qml";
// The strip's panel chrome has this corner radius (see its QML).
constexpr double kStripCornerRadius = 20;

const X11Screen* targetScreen(const CaptureSourceOption& source, const X11Screens& screens) {
  if (const auto* display = std::get_if<RecordingTarget::Display>(&source.target.value)) {
    return screens.screenFor(display->displayID);
  }
  if (const auto* area = std::get_if<RecordingTarget::Area>(&source.target.value)) {
    return screens.screenFor(area->displayID);
  }
  if (!source.captureBounds) return nullptr;
  return screens.screenContaining(Vec2{source.captureBounds->midX(), source.captureBounds->midY()});
}

// Centred, just below the top of the screen's usable area.
Rect2D stripFrameOn(const X11Screen& screen) {
  const Rect2D& usable = screen.availableFrame;
  return Rect2D{usable.midX() - RecordingWorkspaceController::kStripWidth / 2,
                usable.maxY() - RecordingWorkspaceController::kStripHeight - RecordingWorkspaceController::kStripTopGap,
                RecordingWorkspaceController::kStripWidth, RecordingWorkspaceController::kStripHeight};
}


}  // namespace

RecordingWorkspaceController::RecordingWorkspaceController(ScreensSource screens, QQmlEngine* engine,
                                                           RecordingControlStripModel::Clock now)
    : screens_(std::move(screens)), engine_(engine), now_(std::move(now)) {
  assertMainThread(kRecordingWorkspaceOwner);
  engine_.preload(kStripFile);
}

RecordingWorkspaceController::~RecordingWorkspaceController() { closeControlPanel(); }

void RecordingWorkspaceController::attachMainWindow(QWindow* window) {
  assertMainThread(kRecordingWorkspaceOwner);
  if (window != mainWindow_) mainWindow_ = window;
  engine_.holdPreloadsUntilDrawn(window);
}

void RecordingWorkspaceController::prepareForCapture(const CaptureSourceOption& source) {
  assertMainThread(kRecordingWorkspaceOwner);
  closeControlPanel();
  if (QWindow* window = mainWindow_) {
    if (window->isVisible()) mainWindowShowState_ = WindowShowState::of(*window);
    window->hide();
  }
  if (const std::shared_ptr<TeleprompterWindowController> panel = teleprompter.lock()) {
    panel->keepOutOf(capturedRegion(source, screens_()));
  }
}

void RecordingWorkspaceController::recordingDidStart(const CaptureSourceOption& source) {
  assertMainThread(kRecordingWorkspaceOwner);
  presentControlPanel(source);
}

void RecordingWorkspaceController::recordingWillStop() {
  assertMainThread(kRecordingWorkspaceOwner);
  closeControlPanel();
}

void RecordingWorkspaceController::restoreMainWorkspace() {
  assertMainThread(kRecordingWorkspaceOwner);
  closeControlPanel();
  if (const std::shared_ptr<TeleprompterWindowController> panel = teleprompter.lock()) panel->keepOutOf(std::nullopt);
  if (QWindow* window = mainWindow_) {
    if (const std::optional<WindowShowState> shown = std::exchange(mainWindowShowState_, std::nullopt)) {
      shown->restore(*window);
    } else {
      showUnminimized(*window);
    }
    window->raise();
    window->requestActivate();
  }
}

std::optional<Rect2D> RecordingWorkspaceController::stripFrame(const CaptureSourceOption& source,
                                                               const X11Screens& screens,
                                                               std::optional<Rect2D> mainWindowRootFrame,
                                                               std::span<const Rect2D> ours) {
  const X11Screen* screen = targetScreen(source, screens);
  if (screen == nullptr && mainWindowRootFrame) {
    const Rect2D main = screens.globalFromRoot(*mainWindowRootFrame);
    screen = screens.screenContaining(Vec2{main.midX(), main.midY()});
  }
  if (screen == nullptr && !screens.screens().empty()) screen = &screens.screens().front();
  if (screen == nullptr) return std::nullopt;
  return screens.rootFromGlobal(
      placeOutsideCapture(stripFrameOn(*screen), capturedRegion(source, screens), screens, stripFrameOn, ours));
}

std::optional<Rect2D> RecordingWorkspaceController::capturedRegion(const CaptureSourceOption& source,
                                                                   const X11Screens& screens) {
  if (const auto* area = std::get_if<RecordingTarget::Area>(&source.target.value)) return area->rect.standardized();
  if (const auto* display = std::get_if<RecordingTarget::Display>(&source.target.value)) {
    if (const X11Screen* screen = screens.screenFor(display->displayID)) return screen->frame;
    return std::nullopt;
  }
  // A recorded window is worked in while it is recorded, its title bar and borders included,
  // which the window manager has not described for a window of another client.
  if (source.target.isWindow() && source.captureBounds) {
    return FrameExtents::assumed().around(source.captureBounds->standardized());
  }
  return std::nullopt;
}

void RecordingWorkspaceController::presentControlPanel(const CaptureSourceOption& source) {
  // Every start is prepared first, which closes the strip; a second start without one must not
  // leave an orphan strip on screen either.
  closeControlPanel();
  // The Stop button reads `stopAction` when pressed, and does nothing once this controller is gone.
  auto strip = std::make_unique<RecordingControlStripModel>(
      QString::fromStdString(source.title),
      [this] {
        if (const std::function<void()> action = stopAction) action();
      },
      now_);
  QQuickWindow* window = engine_.makeWindow(
      kStripFile, QVariantMap{{QStringLiteral("strip"), QVariant::fromValue(strip.get())}},
      "recording control strip");
  if (window == nullptr) return;
  std::optional<Rect2D> mainFrame;
  if (const QWindow* main = mainWindow_) mainFrame = rectOf(main->geometry());
  const std::shared_ptr<TeleprompterWindowController> panel = teleprompter.lock();
  std::vector<Rect2D> ours;
  if (panel) {
    if (const std::optional<Rect2D> shown = panel->shownFrame()) ours.push_back(*shown);
  }
  const X11Screens screens = screens_();
  const std::optional<Rect2D> frame = stripFrame(source, screens, mainFrame, ours);
  if (frame) window->setGeometry(wholePixelRect(*frame));
  // Where the strip found no room off the teleprompter, the teleprompter makes way.
  if (panel && frame) panel->keepClearOf(screens.globalFromRoot(*frame));
  window->installEventFilter(strip.get());
  markStickyUtilityWindow(*window);
  shapeRoundedUnlessComposited(*window, kStripCornerRadius);
  // Shown without activation: the keyboard stays with the application being recorded.
  window->show();
  window->raise();
  controlPanel_ = window;
  strip_ = std::move(strip);
}

void RecordingWorkspaceController::closeControlPanel() {
  if (QQuickWindow* window = std::exchange(controlPanel_, nullptr)) {
    window->hide();
    window->deleteLater();
    if (const std::shared_ptr<TeleprompterWindowController> panel = teleprompter.lock()) {
      panel->keepClearOf(std::nullopt);
    }
  }
  if (strip_) strip_.release()->deleteLater();
}

}  // namespace zividadaz::app
