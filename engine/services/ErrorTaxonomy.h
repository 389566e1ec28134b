#pragma once

#include <exception>

#include "engine/support/errors/AppErrorCode.h"
#include "engine/support/errors/EngineError.h"

namespace zividadaz {

// Reduces any error the engine raises to the code the application shows. Each engine error type
// names its own code (`EngineError::appErrorCode`) from its case, never from its text or payload.
struct ErrorTaxonomy {
  ErrorTaxonomy() = delete;

  // Total: an error of no known component gives `unknown`.
  static AppErrorCode classify(const std::exception& error) noexcept;
  // Any thrown value; a value that is no std::exception, or no error at all, gives `unknown`.
  static AppErrorCode classify(const std::exception_ptr& error) noexcept;
};

}  // namespace zividadaz
