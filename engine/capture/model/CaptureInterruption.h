#pragma once

#include <exception>

namespace zividadaz {

// Why a running take cannot go on.
enum class CaptureInterruptionKind {
  // The recorded window closed, the display went away or the screen stream died.
  sourceLost,
  // The take's files cannot be written any more (a full disk, a quota reached, a folder gone).
  storageFailed,
};

// What the coordinator tells its listener, once per take, when the take cannot go on. `error` is
// the failure that ended it (the stream's or the writer's own error).
struct CaptureInterruption {
  CaptureInterruptionKind kind = CaptureInterruptionKind::sourceLost;
  std::exception_ptr error;
  // True when the writer failed for lack of space (ENOSPC or EDQUOT).
  bool diskFull = false;
};

}  // namespace zividadaz
