#pragma once
#define FIXTURE_TWICE(x) \
  ((x) * 2)
#include "engine/capture/Recorder.h"
