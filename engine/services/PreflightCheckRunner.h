#pragma once

#include "engine/services/PreflightContext.h"
#include "engine/services/PreflightReport.h"

namespace zividadaz {

// The eight pre-recording checks, always all of them and always in this order: capture source,
// screen permission, microphone permission, microphone availability, disk capacity, display
// topology, runtime guard, camera availability. Pure: every fact comes from the context.
struct PreflightCheckRunner {
  PreflightReport run(const PreflightContext& context) const;
};

}  // namespace zividadaz
