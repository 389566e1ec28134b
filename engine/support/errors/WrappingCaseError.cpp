#include "engine/support/errors/WrappingCaseError.h"

namespace zividadaz {

std::string underlyingErrorText(const std::exception_ptr& error) {
  constexpr const char* kUnknown = "The operation could not be completed.";
  if (!error) return kUnknown;
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& exception) {
    return exception.what();
  } catch (...) {
    return kUnknown;
  }
}

}  // namespace zividadaz
