#include "app/recorder/AreaCaptureSelectionController.h"

#include <QVariantMap>

#include <algorithm>
#include <exception>
#include <thread>
#include <utility>

#include "app/recorder/WholePixelRect.h"
#include "app/recorder/X11ScreenGrab.h"
#include "app/support/MainThread.h"

namespace zividadaz::app {

namespace {

constexpr const char* kAreaSelectionOwner = "AreaCaptureSelectionController";
constexpr const char* kAreaOverlayFile = "AreaCaptureSelectionView.qml";

}  // namespace

AreaCaptureSelectionController::AreaCaptureSelectionController(ScreensSource screens, ScreenGrabber grab,
                                                               QQmlEngine* engine)
    : screens_(std::move(screens)), grab_(std::move(grab)), engine_(engine) {
  assertMainThread(kAreaSelectionOwner);
  engine_.preload(kAreaOverlayFile);
}

AreaCaptureSelectionController::~AreaCaptureSelectionController() {
  closePanel();
  if (Completion pending = std::exchange(continuation_, nullptr)) pending(std::nullopt);
}

QImage AreaCaptureSelectionController::defaultGrab(const Rect2D& rootRect) {
  try {
    return grabRootArea(rootRect);
  } catch (const std::exception&) {
    // Without a picture the overlay still works: it dims a black display.
    QImage black(std::max(1, static_cast<int>(rootRect.width)), std::max(1, static_cast<int>(rootRect.height)),
                 QImage::Format_RGB32);
    black.fill(Qt::black);
    return black;
  }
}

void AreaCaptureSelectionController::attachMainWindow(QWindow* window) {
  assertMainThread(kAreaSelectionOwner);
  if (window != mainWindow_) mainWindow_ = window;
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
  closePanel();
  if (Completion earlier = std::exchange(continuation_, nullptr)) earlier(std::nullopt);
  continuation_ = std::move(done);

  const Rect2D rootFrame = screens.rootFromGlobal(screen->frame);
  // The display is grabbed while the window is made, before it shows (so it is not in the grab).
  QImage grab;
  std::jthread grabber([&grab, grabArea = grab_, rootFrame] {
    try {
      grab = grabArea(rootFrame);
    } catch (const std::exception&) {
      // Without a picture the overlay dims its black window.
    }
  });
  const RecordingLauncherAreaSelection base{target->displayID, display.title, Rect2D{}};
  model_ = std::make_unique<AreaCaptureSelectionModel>(
      screen->frame, QImage(), [this] { finish(std::nullopt); },
      [this, base](Rect2D area) {
        RecordingLauncherAreaSelection selection = base;
        selection.rect = area;
        finish(std::move(selection));
      });
  QQuickWindow* window = engine_.makeWindow(
      kAreaOverlayFile, QVariantMap{{QStringLiteral("selection"), QVariant::fromValue(model_.get())}},
      "area overlay");
  grabber.join();
  if (window == nullptr) {
    finish(std::nullopt);
    return;
  }
  model_->setBackdrop(std::move(grab));
  panel_ = window;
  window->setGeometry(wholePixelRect(rootFrame));
  panelVisibility_ = QObject::connect(window, &QWindow::visibleChanged, window, [this, window](bool visible) {
    if (!visible && panel_ == window) finish(std::nullopt);
  });
  window->show();
  window->raise();
  window->requestActivate();
}

void AreaCaptureSelectionController::closePanel() {
  QObject::disconnect(panelVisibility_);
  if (QQuickWindow* window = std::exchange(panel_, nullptr)) {
    window->hide();
    window->deleteLater();
  }
  // The model may be the caller (a finished drag): it goes once control is back in the loop.
  if (model_) model_.release()->deleteLater();
}

void AreaCaptureSelectionController::finish(std::optional<RecordingLauncherAreaSelection> selection) {
  assertMainThread(kAreaSelectionOwner);
  closePanel();
  if (QWindow* window = mainWindow_) {
    window->showNormal();
    window->raise();
    window->requestActivate();
  }
  if (Completion pending = std::exchange(continuation_, nullptr)) pending(std::move(selection));
}

}  // namespace zividadaz::app
