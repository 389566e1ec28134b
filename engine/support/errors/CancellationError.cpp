#include "engine/support/errors/CancellationError.h"

namespace zividadaz {

CancellationError::CancellationError() : EngineError("The operation was cancelled.") {}

}  // namespace zividadaz
