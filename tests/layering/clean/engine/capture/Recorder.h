#pragma once

#define FIXTURE_TWICE(x) \
  ((x) * 2)
#include "engine/support/Clock.h"

namespace fixture {
struct Recorder {
  Clock clock;
};
}  // namespace fixture
