#pragma once

#include <memory>

#include "app/recorder/windows/RecordingWorkspaceControlling.h"

namespace zividadaz::app {

class EditorPreviewWindowController;

// The workspace controller the recorder model holds: the recording workspace, plus the editor's
// detached preview, which is closed for a capture (without bringing the editor forward) and
// reopened only when that capture then failed to start. Without a preview controller it only
// forwards. Main thread only.
class EditorCaptureWorkspaceController final : public RecordingWorkspaceControlling {
 public:
  EditorCaptureWorkspaceController(std::shared_ptr<RecordingWorkspaceControlling> recordingWorkspaceController,
                                   std::shared_ptr<EditorPreviewWindowController> previewWindowController);

  void prepareForCapture(const CaptureSourceOption& source) override;
  void recordingDidStart(const CaptureSourceOption& source) override;
  void recordingWillStop() override;
  void restoreMainWorkspace() override;

  bool shouldRestoreDetachedPreviewAfterCaptureFailure() const { return shouldRestoreDetachedPreview_; }

 private:
  std::shared_ptr<RecordingWorkspaceControlling> recordingWorkspaceController_;
  std::shared_ptr<EditorPreviewWindowController> previewWindowController_;
  bool shouldRestoreDetachedPreview_ = false;
};

}  // namespace zividadaz::app
