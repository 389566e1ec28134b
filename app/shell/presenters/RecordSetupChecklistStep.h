#pragma once

#include <optional>
#include <string>

#include "app/shell/presenters/WorkflowFeedback.h"

namespace zividadaz::app {

// One step of the pre-recording checklist; `id` is the step's identity ("screen", "microphone",
// "source", "record").
struct RecordSetupChecklistStep {
  enum class Status { complete, pending };

  std::string id;
  std::string title;
  std::string detail;
  Status status = Status::pending;
  std::optional<WorkflowFeedbackAction> action;

  friend bool operator==(const RecordSetupChecklistStep&, const RecordSetupChecklistStep&) = default;
};

}  // namespace zividadaz::app
