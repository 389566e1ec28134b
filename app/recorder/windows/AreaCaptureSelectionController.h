#pragma once

#include <QImage>
#include <QPointer>
#include <QQuickWindow>

#include <functional>
#include <memory>
#include <thread>

#include "app/recorder/windows/AreaCaptureSelecting.h"
#include "app/recorder/windows/AreaCaptureSelectionModel.h"
#include "app/recorder/windows/RecorderQmlEngine.h"
#include "app/recorder/x11/X11Screens.h"

namespace zividadaz::app {

// The drag-to-select overlay: a frameless window above everything over one display, showing what
// the display showed when it opened (grabbed first, so no compositor is needed) dimmed, the
// selection with its size and an instruction card. Escape, Cancel and any other way the window
// goes end the selection with none; every `selectArea` is completed exactly once. The window is
// made once, hidden, while the application idles after start-up, and kept: each selection shows
// it over a fresh grab and hides it again, so its scene and graphics stay ready. Main thread.
class AreaCaptureSelectionController final : public AreaCaptureSelecting {
 public:
  using ScreensSource = std::function<X11Screens()>;
  // What the display shows in a rectangle of root coordinates, each colour channel scaled by
  // `brightness` (the overlay's dimming, baked into the picture); called on a thread of its own
  // while the overlay is readied. A throw leaves the overlay black.
  using ScreenGrabber = std::function<QImage(const Rect2D& rootRect, double brightness)>;

  // The overlay dims the display as black at 30 % over it would.
  static constexpr double kDimmedBrightness = 0.7;

  // Without a grabber, grabs through an `X11ScreenGrabber` of its own.
  explicit AreaCaptureSelectionController(ScreensSource screens = X11Screens::queryOrEmpty,
                                          ScreenGrabber grab = nullptr, QQmlEngine* engine = nullptr);
  ~AreaCaptureSelectionController() override;
  AreaCaptureSelectionController(const AreaCaptureSelectionController&) = delete;
  AreaCaptureSelectionController& operator=(const AreaCaptureSelectionController&) = delete;

  void attachMainWindow(QWindow* window) override;
  void selectArea(const CaptureSourceOption& display, Completion done) override;

  // The overlay while a selection runs; none between selections (when it is hidden).
  QQuickWindow* overlayWindow() const { return selecting_ ? window_.data() : nullptr; }
  AreaCaptureSelectionModel* selection() const { return model_.get(); }

 private:
  // The hidden window and its model, made once; none when the window cannot be made.
  QQuickWindow* readyWindow();
  void readyAtIdle();
  void finish(std::optional<RecordingLauncherAreaSelection> selection);
  // Hides the window of a running selection; the selection's request is left to the caller.
  void hideOverlay();

  ScreensSource screens_;
  ScreenGrabber grab_;
  RecorderQmlEngine engine_;
  QPointer<QWindow> mainWindow_;
  // Made before the window, which binds to it, and gone after it.
  std::unique_ptr<AreaCaptureSelectionModel> model_;
  QPointer<QQuickWindow> window_;
  // Ends the selection when the window goes by any other way than `finish`.
  QMetaObject::Connection windowVisibility_;
  // A selection runs: the window shows and `continuation_` waits.
  bool selecting_ = false;
  // The running selection's display, filled in with the dragged area.
  RecordingLauncherAreaSelection base_;
  Completion continuation_;
  // The grab at idle that readies the grabber; a request's grab waits for it.
  std::jthread idleGrab_;
};

}  // namespace zividadaz::app
