#pragma once

// Seconds in [0, 1) of the current frame; a comment may hold any text.
#include <cstdint>

namespace fixture {
struct Clock {
  double at = 0;  // [
};
}  // namespace fixture
