#pragma once

#include <sched.h>

#include <algorithm>
#include <thread>

namespace zividadaz {

// The processors this process may run on (its affinity, which `taskset` and cgroups narrow), at
// least 1: what thread pools are sized by, rather than the machine's count.
inline int usableProcessors() noexcept {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof(set), &set) != 0) return std::max<int>(static_cast<int>(std::thread::hardware_concurrency()), 1);
  return std::max(CPU_COUNT(&set), 1);
}

}  // namespace zividadaz
