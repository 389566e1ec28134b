#pragma once

#include <exception>
#include <stdexcept>
#include <string>

#include "engine/support/errors/AppErrorCode.h"

namespace zividadaz {

// Base of every error the engine throws. Each component derives its own error type holding its
// case and fixed English message, and says which code the application shows for it, so the error
// classifier needs to know no component.
class EngineError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;

  // The code the application shows for this failure; `unknown` unless the component names one.
  virtual AppErrorCode appErrorCode() const noexcept { return AppErrorCode::unknown; }
};

// The code of any thrown value: an engine error's own code, `unknown` for anything else.
AppErrorCode appErrorCodeOf(const std::exception& error) noexcept;
// Also `unknown` for a value that is no std::exception, or for no error at all.
AppErrorCode appErrorCodeOf(const std::exception_ptr& error) noexcept;

// A component error whose cases are an enumeration. `Case` is the component's own enum class.
//
//   class ClipEditError : public CaseError<ClipEditErrorCase> { using CaseError::CaseError; };
template <class Case>
class CaseError : public EngineError {
 public:
  using CaseType = Case;

  CaseError(Case errorCase, const std::string& message) : EngineError(message), case_(errorCase) {}

  Case errorCase() const noexcept { return case_; }

 private:
  Case case_;
};

}  // namespace zividadaz
