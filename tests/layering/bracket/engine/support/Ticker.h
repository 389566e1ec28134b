#pragma once

// A share in [0, 1) of the frame
#include "engine/support/Clock.h"
#include "engine/capture/Recorder.h"
