#pragma once

#include <exception>
#include <string>
#include <string_view>
#include <utility>

#include "engine/support/errors/EngineError.h"

namespace zividadaz {

// The text an error shows when another error wraps it: `what()` of a standard exception, a fixed
// sentence for anything else that was thrown (or for no error at all).
std::string underlyingErrorText(const std::exception_ptr& error);

// A component error some of whose cases wrap the error that caused them. The wrapped error is
// kept whole, so a classifier can rethrow it and look at its type; the message already ends with
// its text.
template <class Case>
class WrappingCaseError : public CaseError<Case> {
 public:
  // The wrapped error; null for the cases that wrap nothing.
  const std::exception_ptr& underlying() const noexcept { return underlying_; }

 protected:
  WrappingCaseError(Case errorCase, const std::string& message) : CaseError<Case>(errorCase, message) {}

  // The message is `prefix` followed by the wrapped error's text.
  WrappingCaseError(Case errorCase, std::string_view prefix, std::exception_ptr underlying)
      : CaseError<Case>(errorCase, std::string(prefix) + underlyingErrorText(underlying)),
        underlying_(std::move(underlying)) {}

 private:
  std::exception_ptr underlying_;
};

}  // namespace zividadaz
