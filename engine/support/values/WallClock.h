#pragma once

#include <chrono>

namespace zividadaz {

// Now as wall-clock seconds since 1970, the time base of a running recording's samples.
inline double currentWallClockSeconds() {
  return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

}  // namespace zividadaz
