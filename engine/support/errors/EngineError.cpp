#include "engine/support/errors/EngineError.h"

namespace zividadaz {

AppErrorCode appErrorCodeOf(const std::exception& error) noexcept {
  const auto* engineError = dynamic_cast<const EngineError*>(&error);
  return engineError != nullptr ? engineError->appErrorCode() : AppErrorCode::unknown;
}

AppErrorCode appErrorCodeOf(const std::exception_ptr& error) noexcept {
  if (!error) return AppErrorCode::unknown;
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& exception) {
    return appErrorCodeOf(exception);
  } catch (...) {
    return AppErrorCode::unknown;
  }
}

}  // namespace zividadaz
