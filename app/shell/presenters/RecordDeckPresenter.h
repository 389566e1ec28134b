#pragma once

#include <optional>
#include <span>
#include <vector>

#include <QString>

#include "app/design/color/PaletteColor.h"
#include "app/shell/presenters/RecordSetupChecklistStep.h"
#include "app/shell/presenters/RecorderRootTab.h"
#include "app/shell/presenters/RecorderShellSnapshot.h"
#include "app/shell/presenters/ShellStatusTexts.h"
#include "app/shell/presenters/WorkflowFeedback.h"

// The Record tab's deck header, guidance line and setup rail, and the feedback card's context of
// both tabs. Each text is a fixed priority list whose first matching row wins.
namespace zividadaz::app::RecordDeckPresenter {

// The elapsed time while recording, "00:00:<nn>" while counting down (a negative count reads 00),
// the export's percentage while exporting, else "00:00:00".
QString masterClockValue(const RecorderShellSnapshot& snapshot);
// The colour of the header clock: the footer detail's, else secondaryText.
PaletteColor masterClockColour(const RecorderShellSnapshot& snapshot);

// "ATTENTION", "EXPORTING", "PAUSED", "RECORDING", "COUNTDOWN", else "READY" or "SELECT SOURCE"
// (success with an open editor workspace, accent without).
ShellBadge masterStatus(const RecorderShellSnapshot& snapshot);

// The guidance line under the header, none when nothing needs saying; the screen's access is
// named before the microphone's.
std::optional<QString> compactRecordGuidance(const RecorderShellSnapshot& snapshot);
PaletteColor compactRecordGuidanceColour(const RecorderShellSnapshot& snapshot);

std::vector<RecordSetupChecklistStep> recordSetupSteps(const RecorderShellSnapshot& snapshot);
// Never while recording or counting down; otherwise while a step is pending.
bool shouldShowRecordSetupChecklist(const RecorderShellSnapshot& snapshot,
                                    std::span<const RecordSetupChecklistStep> steps);
// "1 setup step left", else "<n> setup steps left" (n the steps not complete, at least 0).
QString recordSetupSummaryTitle(std::span<const RecordSetupChecklistStep> steps);
// The first pending step's title, else "Everything needed for capture is ready.".
QString recordSetupSummaryDetail(std::span<const RecordSetupChecklistStep> steps);

// What the feedback card of the selected tab is built from.
WorkflowFeedbackContext feedbackContext(const RecorderShellSnapshot& snapshot, RecorderRootTab selectedTab);

}  // namespace zividadaz::app::RecordDeckPresenter
