#pragma once

namespace zividadaz::testing {

// The resident size of this process in kilobytes (VmRSS); -1 when it cannot be read.
long residentKilobytes();

}  // namespace zividadaz::testing
