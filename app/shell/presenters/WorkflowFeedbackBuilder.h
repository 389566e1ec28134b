#pragma once

#include <optional>
#include <string>

#include "app/shell/presenters/WorkflowFeedback.h"

namespace zividadaz::app::WorkflowFeedbackBuilder {

// The one card for the situation, from a fixed priority list whose first matching rule wins:
// failed save, lifecycle error, export recovery, running export, finished export, cancelled
// export, restored edits, a failed capture validation, pre-recording warnings, capture validation.
// None when no rule applies. The capture validation card is green only for a clean take, amber
// for a take with notes and red for a failed check, which also carries the pre-recording warnings.
// A failed save comes first: it is the one situation in which the next quit loses work. An export
// that failed on a damaged recording says what to do instead of a retry, and offers to mute a
// damaged microphone or system audio and export again.
std::optional<WorkflowFeedbackInsight> makeInsight(const WorkflowFeedbackContext& context);

// A running export's share done as a whole percentage, halves away from zero ("43% complete" for
// 0.425). The export pipeline never reports a non-finite fraction; one would read 0%.
std::string exportProgressText(double exportProgress);

}  // namespace zividadaz::app::WorkflowFeedbackBuilder
