#include "app/recorder/windows/AreaCaptureSelectionController.h"

#include <QGuiApplication>
#include <QVariantMap>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <thread>
#include <utility>

#include "app/recorder/windows/WholePixelRect.h"
#include "app/recorder/x11/X11ScreenGrabber.h"
#include "app/support/MainThread.h"
#include "app/support/WindowShowState.h"
#include "engine/support/threads/ThreadName.h"

namespace zividadaz::app {

namespace {

constexpr const char* kAreaSelectionOwner = "AreaCaptureSelectionController";
constexpr const char* kAreaOverlayFile = "AreaCaptureSelectionView.qml";

AreaCaptureSelectionController::ScreenGrabber x11Grabber() {
  auto grabber = std::make_shared<X11ScreenGrabber>();
  return [grabber](const Rect2D& rootRect, double brightness) { return grabber->grab(rootRect, brightness); };
}

// Waits until the X server has handled what this application's own connection sent so far (an
// unmap), so a grab over another connection does not see the window still there. Nothing on
// another platform.
void syncWithXServer() {
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
  if (connection == nullptr) return;
  std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

}  // namespace

AreaCaptureSelectionController::AreaCaptureSelectionController(ScreensSource screens, ScreenGrabber grab,
                                                               QQmlEngine* engine)
    : screens_(std::move(screens)), grab_(grab ? std::move(grab) : x11Grabber()), engine_(engine) {
  assertMainThread(kAreaSelectionOwner);
  // Once start-up has drawn, the overlay is compiled on the loader thread; then its window is
  // made, hidden, and the largest display grabbed once on a thread, which opens the grab's
  // connection and maps its segment in the X server too.
  engine_.preload(kAreaOverlayFile, RecorderQmlEngine::kPreloadDelay, [this] { readyAtIdle(); });
}

void AreaCaptureSelectionController::readyAtIdle() {
  readyWindow();
  if (selecting_ || idleGrab_.joinable()) return;
  const X11Screens screens = screens_();
  const auto largest = std::max_element(
      screens.screens().begin(), screens.screens().end(),
      [](const X11Screen& a, const X11Screen& b) { return a.frame.width * a.frame.height < b.frame.width * b.frame.height; });
  if (largest == screens.screens().end()) return;
  idleGrab_ = std::jthread([grabArea = grab_, rootFrame = screens.rootFromGlobal(largest->frame)] {
    nameCurrentThread("area-idle-grab");
    try {
      (void)grabArea(rootFrame, kDimmedBrightness);
    } catch (const std::exception&) {
      // The request's own grab reports nothing either: the overlay stays black.
    }
  });
}

AreaCaptureSelectionController::~AreaCaptureSelectionController() {
  QObject::disconnect(windowVisibility_);
  hideOverlay();
  if (Completion pending = std::exchange(continuation_, nullptr)) pending(std::nullopt);
  // The window may be closing from its own handler: it goes once control is back in the loop,
  // and its model after it.
  if (QQuickWindow* window = window_) window->deleteLater();
  if (model_) model_.release()->deleteLater();
}

void AreaCaptureSelectionController::attachMainWindow(QWindow* window) {
  assertMainThread(kAreaSelectionOwner);
  if (window != mainWindow_) mainWindow_ = window;
  engine_.holdPreloadsUntilDrawn(window);
}

QQuickWindow* AreaCaptureSelectionController::readyWindow() {
  if (window_) return window_;
  if (!model_) {
    model_ = std::make_unique<AreaCaptureSelectionModel>(
        Rect2D{}, QImage(), [this] { finish(std::nullopt); },
        [this](Rect2D area) {
          RecordingLauncherAreaSelection selection = base_;
          selection.rect = area;
          finish(std::move(selection));
        });
  }
  QQuickWindow* window = engine_.makeWindow(
      kAreaOverlayFile, QVariantMap{{QStringLiteral("selection"), QVariant::fromValue(model_.get())}},
      "area overlay");
  if (window == nullptr) return nullptr;
  window_ = window;
  // Any way the window goes other than `finish` ends the selection with none.
  windowVisibility_ = QObject::connect(window, &QWindow::visibleChanged, window, [this](bool visible) {
    if (!visible && selecting_) finish(std::nullopt);
  });
  return window;
}

void AreaCaptureSelectionController::selectArea(const CaptureSourceOption& display, Completion done) {
  assertMainThread(kAreaSelectionOwner);
  const auto* target = std::get_if<RecordingTarget::Display>(&display.target.value);
  const X11Screens screens = target != nullptr ? screens_() : X11Screens();
  const X11Screen* screen = target != nullptr ? screens.screenFor(target->displayID) : nullptr;
  if (screen == nullptr) {
    if (done) done(std::nullopt);
    return;
  }
  // A newer request replaces a running one, which ends with no selection; the main window stays.
  const bool wasShown = selecting_;
  hideOverlay();
  if (Completion earlier = std::exchange(continuation_, nullptr)) earlier(std::nullopt);
  continuation_ = std::move(done);
  // The grab must not see the overlay that was just hidden.
  if (wasShown) syncWithXServer();

  const Rect2D rootFrame = screens.rootFromGlobal(screen->frame);
  // The display is grabbed while the window is readied, before it shows (so it is not in the grab).
  QImage grab;
  std::jthread grabber([&grab, grabArea = grab_, rootFrame] {
    nameCurrentThread("area-grab");
    try {
      grab = grabArea(rootFrame, kDimmedBrightness);
    } catch (const std::exception&) {
      // Without a picture the overlay shows its black window.
    }
  });
  QQuickWindow* window = readyWindow();
  grabber.join();
  if (window == nullptr) {
    finish(std::nullopt);
    return;
  }
  base_ = RecordingLauncherAreaSelection{target->displayID, display.title, Rect2D{}};
  model_->restart(screen->frame, std::move(grab));
  window->setGeometry(wholePixelRect(rootFrame));
  selecting_ = true;
  window->show();
  window->raise();
  window->requestActivate();
}

void AreaCaptureSelectionController::hideOverlay() {
  if (!std::exchange(selecting_, false)) return;
  if (QQuickWindow* window = window_) window->hide();
}

void AreaCaptureSelectionController::finish(std::optional<RecordingLauncherAreaSelection> selection) {
  assertMainThread(kAreaSelectionOwner);
  hideOverlay();
  // The picture of the display is not kept between selections.
  if (model_) model_->restart(Rect2D{}, QImage());
  if (QWindow* window = mainWindow_) {
    // showNormal() would drop a maximised or full-screen state.
    showUnminimized(*window);
    window->raise();
    window->requestActivate();
  }
  if (Completion pending = std::exchange(continuation_, nullptr)) pending(std::move(selection));
}

}  // namespace zividadaz::app
