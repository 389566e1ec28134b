#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/support/errors/EngineError.h"

namespace zividadaz {

// A file could not be read or written; the message ends with the system's text.
class FileError : public EngineError {
 public:
  explicit FileError(const std::string& message, int errorNumber = 0)
      : EngineError(message), errorNumber_(errorNumber) {}

  // The system's errno behind the failure (ENOSPC for a full disk); 0 when none is known.
  int errorNumber() const noexcept { return errorNumber_; }

 private:
  int errorNumber_;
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

// The same with the bytes of the regular file `source`, copied a slice at a time, so a copy of a
// large file never holds it in memory.
void copyFileAtomically(const std::filesystem::path& source, const std::filesystem::path& path);

// Reads of whole files take regular files only: a pipe or a device could hold the read for ever
// or never end, so anything else fails (without waiting) with a `FileError`. So does a file of
// more than `maxBytes`, with the system's "File too large", before any of it is read.
inline constexpr std::size_t kNoFileSizeLimit = static_cast<std::size_t>(-1);

// True when `path` lies below `folder` (both canonical, so no "." or ".." and no links), not at
// `folder` itself.
bool liesInside(const std::filesystem::path& path, const std::filesystem::path& folder);

// The whole file; nullopt when it does not exist. Any other failure throws a `FileError`.
std::optional<std::string> readFileIfExists(const std::filesystem::path& path,
                                            std::size_t maxBytes = kNoFileSizeLimit);

// The whole file; throws a `FileError` when it cannot be read.
std::string readFile(const std::filesystem::path& path, std::size_t maxBytes = kNoFileSizeLimit);

// A regular file mapped read-only into memory, for documents too large to copy: the system reads
// the pages in as they are used and may drop them again, so the bytes take no memory of their
// own. They stay valid while the object lives unless someone shortens the file meanwhile, which
// writers here never do: they replace files whole.
class MappedFile {
 public:
  // Throws a `FileError` when the file cannot be opened or mapped, also when it is missing or is
  // not a regular file.
  explicit MappedFile(const std::filesystem::path& path);
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;
  ~MappedFile();

  std::string_view bytes() const noexcept { return {data_, size_}; }

 private:
  const char* data_ = nullptr;
  std::size_t size_ = 0;
};

}  // namespace zividadaz
