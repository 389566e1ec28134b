#pragma once

#include <string>

#include "engine/support/errors/EngineError.h"

namespace zividadaz {

enum class JsonDecodeErrorCase { typeMismatch, keyNotFound, valueNotFound, dataCorrupted };

// A JSON document or value could not be read. Carries the key path of the failing value
// ("timeline.cropTrack.region.height", "segments[2].mode"; empty at the root).
class JsonDecodeError : public CaseError<JsonDecodeErrorCase> {
 public:
  JsonDecodeError(JsonDecodeErrorCase errorCase, std::string description, std::string path);

  const std::string& description() const noexcept { return description_; }
  const std::string& path() const noexcept { return path_; }

 private:
  std::string description_;
  std::string path_;
};

// A value could not be written as JSON: a number that is not finite. Nothing was written.
class JsonEncodeError : public EngineError {
 public:
  explicit JsonEncodeError(std::string path);

  const std::string& path() const noexcept { return path_; }

 private:
  std::string path_;
};

}  // namespace zividadaz
