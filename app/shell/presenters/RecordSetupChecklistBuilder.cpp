#include "app/shell/presenters/RecordSetupChecklistBuilder.h"

#include <algorithm>

namespace zividadaz::app::RecordSetupChecklistBuilder {
namespace {

using Status = RecordSetupChecklistStep::Status;

RecordSetupChecklistStep step(const char* id, const char* title, bool complete, const char* completeDetail,
                              const char* pendingDetail, std::optional<WorkflowFeedbackAction> pendingAction) {
  return {id, title, complete ? completeDetail : pendingDetail, complete ? Status::complete : Status::pending,
          complete ? std::nullopt : pendingAction};
}

}  // namespace

std::vector<RecordSetupChecklistStep> build(PermissionState screenPermission, PermissionState microphonePermission,
                                            bool includeMicrophone, bool hasSelectedSource) {
  const bool screenGranted = screenPermission == PermissionState::granted;
  const bool microphoneGranted = microphonePermission == PermissionState::granted;
  std::vector<RecordSetupChecklistStep> steps;
  steps.reserve(4);
  steps.push_back(step("screen", "Grant screen recording access", screenGranted,
                       "Zividadaz can now list displays and windows for recording.",
                       "Zividadaz cannot list displays or windows until screen access is allowed.",
                       WorkflowFeedbackAction::grantScreenPermission));
  if (includeMicrophone) {
    steps.push_back(step("microphone", "Grant microphone access", microphoneGranted,
                         "Microphone capture is ready for narration.",
                         "Microphone capture is armed, but permission has not been granted yet.",
                         WorkflowFeedbackAction::grantMicrophonePermission));
  }
  steps.push_back(step("source", "Choose a capture source", hasSelectedSource,
                       "A display or window is armed for the next take.",
                       "Pick the display or window for the next take.", WorkflowFeedbackAction::chooseSource));
  const bool ready = screenGranted && hasSelectedSource && (!includeMicrophone || microphoneGranted);
  steps.push_back(step("record", "Start recording", ready, "Everything is ready for a new take.",
                       "Finish the setup steps above to unlock recording.", std::nullopt));
  return steps;
}

bool shouldPresent(std::span<const RecordSetupChecklistStep> steps) {
  return std::any_of(steps.begin(), steps.end(),
                     [](const RecordSetupChecklistStep& step) { return step.status == Status::pending; });
}

}  // namespace zividadaz::app::RecordSetupChecklistBuilder
