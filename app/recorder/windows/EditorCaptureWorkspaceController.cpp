#include "app/recorder/windows/EditorCaptureWorkspaceController.h"

#include <utility>

#include "app/editor/detached/EditorPreviewWindowController.h"
#include "app/support/MainThread.h"

namespace zividadaz::app {

namespace {

constexpr const char* kCaptureWorkspaceOwner = "EditorCaptureWorkspaceController";

}  // namespace

EditorCaptureWorkspaceController::EditorCaptureWorkspaceController(
    std::shared_ptr<RecordingWorkspaceControlling> recordingWorkspaceController,
    std::shared_ptr<EditorPreviewWindowController> previewWindowController)
    : recordingWorkspaceController_(std::move(recordingWorkspaceController)),
      previewWindowController_(std::move(previewWindowController)) {
  assertMainThread(kCaptureWorkspaceOwner);
}

void EditorCaptureWorkspaceController::prepareForCapture(const CaptureSourceOption& source) {
  assertMainThread(kCaptureWorkspaceOwner);
  shouldRestoreDetachedPreview_ = previewWindowController_ && previewWindowController_->isPreviewUndocked();
  // Closed without fronting the main editor, which is about to be hidden.
  if (shouldRestoreDetachedPreview_) previewWindowController_->closeDetachedPreview();
  recordingWorkspaceController_->prepareForCapture(source);
}

void EditorCaptureWorkspaceController::recordingDidStart(const CaptureSourceOption& source) {
  assertMainThread(kCaptureWorkspaceOwner);
  shouldRestoreDetachedPreview_ = false;
  recordingWorkspaceController_->recordingDidStart(source);
}

void EditorCaptureWorkspaceController::recordingWillStop() {
  assertMainThread(kCaptureWorkspaceOwner);
  recordingWorkspaceController_->recordingWillStop();
}

void EditorCaptureWorkspaceController::restoreMainWorkspace() {
  assertMainThread(kCaptureWorkspaceOwner);
  recordingWorkspaceController_->restoreMainWorkspace();
  // Only after a start that failed; without an open workspace nothing is reopened.
  if (std::exchange(shouldRestoreDetachedPreview_, false)) previewWindowController_->undockPreview();
}

}  // namespace zividadaz::app
