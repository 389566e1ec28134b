#pragma once

#include <filesystem>
#include <utility>

#include "engine/support/storage/JsonErrors.h"

namespace zividadaz {

// Decodes one document of a project package; its decoding error leads with the document's file
// name ("manifest.json: The given data was not valid JSON."), so that a damaged project says which
// of its files is at fault.
template <class Decode>
auto namingDocument(const std::filesystem::path& file, Decode&& decode) {
  try {
    return std::forward<Decode>(decode)();
  } catch (const JsonDecodeError& error) {
    throw JsonDecodeError(error.errorCase(), file.filename().string() + ": " + error.description(), error.path());
  }
}

}  // namespace zividadaz
