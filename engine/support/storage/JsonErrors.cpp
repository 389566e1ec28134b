#include "engine/support/storage/JsonErrors.h"

namespace zividadaz {
namespace {

std::string decodeMessage(const std::string& description, const std::string& path) {
  if (path.empty()) {
    return description;
  }
  return description + " (key path: " + path + ")";
}

}  // namespace

JsonDecodeError::JsonDecodeError(JsonDecodeErrorCase errorCase, std::string description, std::string path)
    : CaseError(errorCase, decodeMessage(description, path)),
      description_(std::move(description)),
      path_(std::move(path)) {}

JsonEncodeError::JsonEncodeError(std::string path)
    : EngineError("Unable to encode a number that is not finite" +
                  (path.empty() ? std::string(".") : " (key path: " + path + ").")),
      path_(std::move(path)) {}

}  // namespace zividadaz
