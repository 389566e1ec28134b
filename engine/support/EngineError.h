#pragma once

#include <stdexcept>
#include <string>

namespace zividadaz {

// Base of every error the engine throws. Each component derives its own error type holding its
// case and fixed English message, so the error classifier can map any of them.
class EngineError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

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
