#pragma once

#include <functional>
#include <optional>

#include "app/recorder/capture/CaptureSourceOption.h"
#include "app/recorder/stores/RecordingLauncherAreaSelection.h"

class QWindow;

namespace zividadaz::app {

// The drag-to-select overlay over one display. Main thread.
class AreaCaptureSelecting {
 public:
  using Completion = std::function<void(std::optional<RecordingLauncherAreaSelection>)>;

  virtual ~AreaCaptureSelecting() = default;
  // The main window, brought back when a selection ends; not owned.
  virtual void attachMainWindow(QWindow* window) = 0;
  // Shows the overlay on the display of `display`; `done` is called exactly once, with no
  // selection when the overlay is closed without one (or a second call replaces this one).
  virtual void selectArea(const CaptureSourceOption& display, Completion done) = 0;
};

// Selects nothing: completes at once with no selection.
class NoopAreaCaptureSelectionController final : public AreaCaptureSelecting {
 public:
  void attachMainWindow(QWindow*) override {}
  void selectArea(const CaptureSourceOption&, Completion done) override {
    if (done) done(std::nullopt);
  }
};

}  // namespace zividadaz::app
