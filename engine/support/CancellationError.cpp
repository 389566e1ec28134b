#include "engine/support/CancellationError.h"

namespace zividadaz {

CancellationError::CancellationError() : EngineError("The operation was cancelled.") {}

}  // namespace zividadaz
