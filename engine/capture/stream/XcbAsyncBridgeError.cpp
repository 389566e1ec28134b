#include "engine/capture/stream/XcbAsyncBridgeError.h"

#include <utility>

#include "engine/support/text/TextFormat.h"

namespace zividadaz {

XcbAsyncBridgeError::XcbAsyncBridgeError(XcbAsyncBridgeErrorCase errorCase, const std::string& message,
                                         std::string operation, double timeoutSeconds)
    : CaseError(errorCase, message), operation_(std::move(operation)), timeoutSeconds_(timeoutSeconds) {}

XcbAsyncBridgeError XcbAsyncBridgeError::timedOut(const std::string& operation, double timeoutSeconds) {
  return {XcbAsyncBridgeErrorCase::timedOut,
          operation + " timed out after " + formatFixed(timeoutSeconds, 1) + " seconds.", operation, timeoutSeconds};
}

XcbAsyncBridgeError XcbAsyncBridgeError::missingResult(const std::string& operation) {
  return {XcbAsyncBridgeErrorCase::missingResult, operation + " finished without returning a result.", operation, 0};
}

}  // namespace zividadaz
