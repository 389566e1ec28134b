#pragma once

#include <string>
#include <vector>

#include "engine/services/DisplayDescriptor.h"
#include "engine/services/DisplayValidationReport.h"

namespace zividadaz {

// Checks whether a set of active displays is usable for recording. Pure; every defect becomes a
// finding of the report, and only errors make it fail.
struct DisplayTopologyValidator {
  DisplayValidationReport validate(const std::vector<DisplayDescriptor>& displays) const;
};

}  // namespace zividadaz
