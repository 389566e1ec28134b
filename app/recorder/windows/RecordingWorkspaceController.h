#pragma once

#include <QPointer>
#include <QQuickWindow>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <span>

#include "app/recorder/windows/RecorderQmlEngine.h"
#include "app/recorder/windows/RecordingControlStripModel.h"
#include "app/recorder/windows/RecordingWorkspaceControlling.h"
#include "app/recorder/windows/TeleprompterWindowController.h"
#include "app/recorder/x11/X11Screens.h"
#include "app/support/WindowShowState.h"

namespace zividadaz::app {

// Hides the main window around a recording and shows the floating control strip (352 x 78
// points, frameless, above other windows, on every desktop, no task-bar entry, never focused) centred 18 points
// below the top of the usable area of the captured display. X11 cannot keep our own windows out
// of a display grab, so the strip is in a display or area recording of its own display. Main
// thread only.
class RecordingWorkspaceController final : public RecordingWorkspaceControlling {
 public:
  using ScreensSource = std::function<X11Screens()>;

  static constexpr double kStripWidth = 352;
  static constexpr double kStripHeight = 78;
  static constexpr double kStripTopGap = 18;

  explicit RecordingWorkspaceController(ScreensSource screens = X11Screens::queryOrEmpty,
                                        QQmlEngine* engine = nullptr,
                                        RecordingControlStripModel::Clock now = std::chrono::system_clock::now);
  ~RecordingWorkspaceController() override;
  RecordingWorkspaceController(const RecordingWorkspaceController&) = delete;
  RecordingWorkspaceController& operator=(const RecordingWorkspaceController&) = delete;

  // What the strip's Stop button runs, read when it is pressed; none does nothing.
  std::function<void()> stopAction;
  // The teleprompter to keep out of each recording where there is room; none is fine.
  std::weak_ptr<TeleprompterWindowController> teleprompter;

  // Remembers the main window without owning it; the same window again changes nothing.
  void attachMainWindow(QWindow* window);

  void prepareForCapture(const CaptureSourceOption& source) override;
  void recordingDidStart(const CaptureSourceOption& source) override;
  void recordingWillStop() override;
  void restoreMainWorkspace() override;

  // Where the strip goes for `source`, in root coordinates: on the source's display (a window's
  // by the centre of its bounds), else on the screen holding the centre of `mainWindowRootFrame`,
  // else on the primary; none without screens. A display or area recording would show it there:
  // then, where room exists, it moves out of the recorded area or to another display. It never
  // goes over `ours`, the frames of our other floating windows in global points (the teleprompter).
  static std::optional<Rect2D> stripFrame(const CaptureSourceOption& source, const X11Screens& screens,
                                          std::optional<Rect2D> mainWindowRootFrame,
                                          std::span<const Rect2D> ours = {});
  // What our floating windows keep out of during a recording of `source`, in global points: a
  // display's frame, an area, or a window's bounds with the frame a manager draws around them
  // (the user works in that window); none for a display that is not connected or a window whose
  // bounds are unknown.
  static std::optional<Rect2D> capturedRegion(const CaptureSourceOption& source, const X11Screens& screens);

  // The strip while shown.
  QQuickWindow* controlPanel() const { return controlPanel_; }

 private:
  void presentControlPanel(const CaptureSourceOption& source);
  void closeControlPanel();

  ScreensSource screens_;
  RecorderQmlEngine engine_;
  RecordingControlStripModel::Clock now_;
  QPointer<QWindow> mainWindow_;
  // How the main window stood when a recording hid it: it comes back maximised, full screen or
  // exactly at its own frame, whatever the window manager makes of a window mapped again.
  std::optional<WindowShowState> mainWindowShowState_;
  QPointer<QQuickWindow> controlPanel_;
  std::unique_ptr<RecordingControlStripModel> strip_;
};

}  // namespace zividadaz::app
