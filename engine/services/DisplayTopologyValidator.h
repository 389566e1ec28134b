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

// A scale as the validation's messages show it: the shortest text that reads back to the same
// double, with ".0" on whole numbers ("2.0", "0.5", "1e-300"), and "inf", "-inf" or "nan".
std::string scaleFactorText(double scale);

}  // namespace zividadaz
