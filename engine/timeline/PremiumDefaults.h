#pragma once

#include <vector>

#include "engine/export/ExportCapabilityGate.h"
#include "engine/export/ExportPreset.h"
#include "engine/timeline/TimelineModel.h"

namespace zividadaz {

// The values a new project starts from: the look of a fresh recording. They differ from the
// readers' defaults (a default-built `TimelineModel`) in the cursor, framing and
// picture-in-picture styles. Stateless; every call gives the same result.
struct PremiumDefaults {
  // The timeline every new recording receives: empty tracks, no trim, whole-frame crop and the
  // new-project styles.
  static TimelineModel timelineModel();

  // The five built-in 1080p presets in export-aspect order, all high quality. The capability is
  // accepted but not consulted: adapting a preset to the machine is the export pipeline's step.
  static std::vector<ExportPreset> defaultExportPresets(const ExportCapabilityGate& capability);
};

}  // namespace zividadaz
