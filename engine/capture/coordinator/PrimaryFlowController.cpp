#include "engine/capture/coordinator/PrimaryFlowController.h"

#include <utility>

#include "engine/capture/coordinator/InitialRecordingEdits.h"

namespace zividadaz {

PrimaryFlowController::PrimaryFlowController(std::shared_ptr<CaptureCoordinator> captureCoordinator,
                                             PremiumDefaults defaults)
    : captureCoordinator_(std::move(captureCoordinator)), defaults_(defaults) {}

void PrimaryFlowController::newRecording(const std::filesystem::path& projectURL, const CaptureOptions& options) {
  captureCoordinator_->startRecording(projectURL, options);
}

EditorSession PrimaryFlowController::stopAndOpenEditor() {
  const ProjectPackage package = captureCoordinator_->stopRecording(initialRecordingEdits());
  EditorSession session = EditorSession::open(package);
  session.applyAutoZoom(AutoZoomGenerator{}, kAutoZoomConfig, AutoZoomApplyStrategy::mergeNonDestructive);
  session.save();
  return session;
}

}  // namespace zividadaz
