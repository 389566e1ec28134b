#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/support/EngineError.h"

namespace zividadaz {

// A file could not be read or written; the message ends with the system's text.
class FileError : public EngineError {
 public:
  using EngineError::EngineError;
};

// Throws a `FileError` reading "<what> <path>: <the system's text for `error`>".
[[noreturn]] void throwFileError(const std::string& what, const std::filesystem::path& path, int error);

// Writes all of `bytes` to the open descriptor `fd` (retrying short and interrupted writes);
// `path` names it in the `FileError` thrown on failure.
void writeAllBytes(int fd, std::string_view bytes, const std::filesystem::path& path);

// Writes `bytes` to `path` so that readers see either the old file or the complete new one:
// creates the folder, writes a temporary file beside the target, flushes and fsyncs it, renames
// it over the target and fsyncs the folder. On failure the target is untouched, the temporary
// file is removed and a `FileError` is thrown.
void writeFileAtomically(const std::filesystem::path& path, std::string_view bytes);

// True when `path` lies below `folder` (both canonical, so no "." or ".." and no links), not at
// `folder` itself.
bool liesInside(const std::filesystem::path& path, const std::filesystem::path& folder);

// The whole file; nullopt when it does not exist. Any other failure throws a `FileError`.
std::optional<std::string> readFileIfExists(const std::filesystem::path& path);

// The whole file; throws a `FileError` when it cannot be read.
std::string readFile(const std::filesystem::path& path);

}  // namespace zividadaz
