#pragma once

#include <sys/resource.h>
#include <sys/time.h>

namespace zividadaz::bench {

// A `timeval` (as `getrusage` reports times) in seconds.
inline double seconds(const timeval& time) { return static_cast<double>(time.tv_sec) + time.tv_usec / 1e6; }

// CPU seconds this process has used so far, user and system together.
inline double ownCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

}  // namespace zividadaz::bench
