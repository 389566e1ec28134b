#include "tests/support/ResidentMemory.h"

#include <cstdio>

namespace zividadaz::testing {
namespace {

long statusKilobytes(const char* format) {
  std::FILE* status = std::fopen("/proc/self/status", "r");
  if (status == nullptr) return -1;
  char line[256];
  long kilobytes = -1;
  while (std::fgets(line, sizeof(line), status) != nullptr) {
    if (std::sscanf(line, format, &kilobytes) == 1) break;
  }
  std::fclose(status);
  return kilobytes;
}

}  // namespace

long residentKilobytes() { return statusKilobytes("VmRSS: %ld kB"); }

long peakResidentKilobytes() { return statusKilobytes("VmHWM: %ld kB"); }

bool resetPeakResident() {
  std::FILE* refs = std::fopen("/proc/self/clear_refs", "w");
  if (refs == nullptr) return false;
  const bool written = std::fputs("5", refs) >= 0;
  return std::fclose(refs) == 0 && written;
}

}  // namespace zividadaz::testing
