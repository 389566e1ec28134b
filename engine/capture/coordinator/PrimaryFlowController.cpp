#include "engine/capture/coordinator/PrimaryFlowController.h"

#include <utility>

#include "engine/capture/coordinator/InitialRecordingEdits.h"
#include "engine/capture/coordinator/NewRecordingSession.h"

namespace zividadaz {

PrimaryFlowController::PrimaryFlowController(std::shared_ptr<CaptureCoordinator> captureCoordinator,
                                             PremiumDefaults defaults)
    : captureCoordinator_(std::move(captureCoordinator)), defaults_(defaults) {}

void PrimaryFlowController::newRecording(const std::filesystem::path& projectURL, const CaptureOptions& options) {
  captureCoordinator_->startRecording(projectURL, options);
}

EditorSession PrimaryFlowController::stopAndOpenEditor() {
  return openNewRecording(captureCoordinator_->stopRecording(initialRecordingEdits()));
}

}  // namespace zividadaz
