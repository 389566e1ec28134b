#pragma once

#include "engine/support/errors/EngineError.h"

namespace zividadaz::app {

// A listing of capture sources that failed only for now, because the system has not yet let the
// application capture; the recorder model asks the catalog again after a short wait. The X11
// catalog never raises it (access there is known before the listing); it is the way a catalog
// says "try again shortly".
class TransientCaptureSourceError : public EngineError {
 public:
  TransientCaptureSourceError() : EngineError("The capture sources are not available yet.") {}
};

}  // namespace zividadaz::app
