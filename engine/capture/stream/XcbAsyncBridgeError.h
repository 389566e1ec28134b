#pragma once

#include <string>

#include "engine/support/errors/EngineError.h"

namespace zividadaz {

enum class XcbAsyncBridgeErrorCase {
  timedOut,
  missingResult,
};

// The two failures that the callback bridge itself produces; anything a callback reports is
// passed on as it came.
class XcbAsyncBridgeError : public CaseError<XcbAsyncBridgeErrorCase> {
 public:
  // `operation` + " timed out after " + the seconds with one decimal + " seconds.", whatever the
  // C locale.
  static XcbAsyncBridgeError timedOut(const std::string& operation, double timeoutSeconds);
  // `operation` + " finished without returning a result."
  static XcbAsyncBridgeError missingResult(const std::string& operation);

  const std::string& operation() const noexcept { return operation_; }
  // The effective time-out that ran out; 0 for `missingResult`.
  double timeoutSeconds() const noexcept { return timeoutSeconds_; }

 private:
  XcbAsyncBridgeError(XcbAsyncBridgeErrorCase errorCase, const std::string& message, std::string operation,
                      double timeoutSeconds);

  std::string operation_;
  double timeoutSeconds_;
};

}  // namespace zividadaz
