#pragma once

#include "engine/support/errors/EngineError.h"

namespace zividadaz {

// The operation's caller gave up on it (its stop token was triggered, or the task waiting for it
// was cancelled) before it finished. Callers tell it apart from a failure by its type; the
// application shows it as `unknown`, since nothing went wrong that a user could fix.
class CancellationError : public EngineError {
 public:
  // "The operation was cancelled."
  CancellationError();
};

}  // namespace zividadaz
