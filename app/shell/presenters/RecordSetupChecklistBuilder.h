#pragma once

#include <span>
#include <vector>

#include "app/recorder/model/RecorderAppModel.h"
#include "app/shell/presenters/RecordSetupChecklistStep.h"

namespace zividadaz::app::RecordSetupChecklistBuilder {

using PermissionState = RecorderAppModel::PermissionState;

// The steps in display order: screen access, microphone access (only when the microphone is
// included), the source and recording itself. Only the granted state counts as granted; a
// pending step offers its action, a complete one none, and the record step never has one.
std::vector<RecordSetupChecklistStep> build(PermissionState screenPermission, PermissionState microphonePermission,
                                            bool includeMicrophone, bool hasSelectedSource);

// Whether a step is still pending (false for no steps).
bool shouldPresent(std::span<const RecordSetupChecklistStep> steps);

}  // namespace zividadaz::app::RecordSetupChecklistBuilder
