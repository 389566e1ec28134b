#pragma once

#include "app/recorder/capture/CaptureSourceOption.h"

namespace zividadaz::app {

// Gets the main window out of the way around a recording and shows the control strip. Main
// thread; nothing here fails.
class RecordingWorkspaceControlling {
 public:
  virtual ~RecordingWorkspaceControlling() = default;
  // Just before the capture starts: close any strip, hide the main window.
  virtual void prepareForCapture(const CaptureSourceOption& source) = 0;
  // Once the capture runs: show the strip for this source.
  virtual void recordingDidStart(const CaptureSourceOption& source) = 0;
  // Before the capture is stopped: close the strip.
  virtual void recordingWillStop() = 0;
  // At the end of every stop and after a failed start: close the strip, bring the main window back.
  virtual void restoreMainWorkspace() = 0;
};

// For contexts without windows.
class NoopRecordingWorkspaceController final : public RecordingWorkspaceControlling {
 public:
  void prepareForCapture(const CaptureSourceOption&) override {}
  void recordingDidStart(const CaptureSourceOption&) override {}
  void recordingWillStop() override {}
  void restoreMainWorkspace() override {}
};

}  // namespace zividadaz::app
