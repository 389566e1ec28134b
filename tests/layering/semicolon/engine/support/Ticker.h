#pragma once

// Ticks as a range: [first;
// last] with both ends kept.
#include "engine/capture/Recorder.h"
