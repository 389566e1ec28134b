#pragma once

namespace zividadaz::testing {

// The resident size of this process in kilobytes (VmRSS); -1 when it cannot be read.
long residentKilobytes();

// The largest resident size this process had in kilobytes (VmHWM) since it started or since the
// last `resetPeakResident`; -1 when it cannot be read.
long peakResidentKilobytes();

// Starts `peakResidentKilobytes` again from the present resident size (the kernel's clear_refs
// "5"); false when the kernel refused.
bool resetPeakResident();

}  // namespace zividadaz::testing
