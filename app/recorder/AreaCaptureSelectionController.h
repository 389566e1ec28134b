#pragma once

#include <QImage>
#include <QPointer>
#include <QQuickWindow>

#include <functional>
#include <memory>

#include "app/recorder/AreaCaptureSelecting.h"
#include "app/recorder/AreaCaptureSelectionModel.h"
#include "app/recorder/RecorderQmlEngine.h"
#include "app/recorder/X11Screens.h"

namespace zividadaz::app {

// The drag-to-select overlay: a frameless window above everything over one display, showing what
// the display showed when it opened (grabbed first, so no compositor is needed) dimmed, the
// selection with its size and an instruction card. Escape, Cancel and any other way the window
// goes end the selection with none; every `selectArea` is completed exactly once. Main thread.
class AreaCaptureSelectionController final : public AreaCaptureSelecting {
 public:
  using ScreensSource = std::function<X11Screens()>;
  // What the display shows in a rectangle of root coordinates; called on a thread of its own
  // while the overlay's window is made.
  using ScreenGrabber = std::function<QImage(const Rect2D& rootRect)>;

  explicit AreaCaptureSelectionController(ScreensSource screens = X11Screens::queryOrEmpty,
                                          ScreenGrabber grab = defaultGrab, QQmlEngine* engine = nullptr);
  ~AreaCaptureSelectionController() override;
  AreaCaptureSelectionController(const AreaCaptureSelectionController&) = delete;
  AreaCaptureSelectionController& operator=(const AreaCaptureSelectionController&) = delete;

  // The X server's picture of the area; black when it cannot be read.
  static QImage defaultGrab(const Rect2D& rootRect);

  void attachMainWindow(QWindow* window) override;
  void selectArea(const CaptureSourceOption& display, Completion done) override;

  // The overlay while a selection runs.
  QQuickWindow* overlayWindow() const { return panel_; }
  AreaCaptureSelectionModel* selection() const { return model_.get(); }

 private:
  void finish(std::optional<RecordingLauncherAreaSelection> selection);
  void closePanel();

  ScreensSource screens_;
  ScreenGrabber grab_;
  RecorderQmlEngine engine_;
  QPointer<QWindow> mainWindow_;
  QPointer<QQuickWindow> panel_;
  std::unique_ptr<AreaCaptureSelectionModel> model_;
  Completion continuation_;
  // Ends the selection when the window goes by any other way than `finish`.
  QMetaObject::Connection panelVisibility_;
};

}  // namespace zividadaz::app
