#pragma once

#include "engine/project/EditsDocument.h"

namespace zividadaz {

// The edits document every new recording starts from: the new-project timeline of
// `PremiumDefaults`, audio routed microphone first, then system, without normalisation, and no
// export aspect chosen yet. Recovered recordings start from it too.
EditsDocument initialRecordingEdits();

}  // namespace zividadaz
