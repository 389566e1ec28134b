#pragma once

#include "engine/capture/Recorder.h"
