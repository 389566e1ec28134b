#pragma once

#include "engine/support/Clock.h"
#include "app/editor/PreviewView.h"
