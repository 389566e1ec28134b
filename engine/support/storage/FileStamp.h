#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

namespace zividadaz {

// What a file held when it was read, as far as its last change and its length tell: a file with
// the same stamp is taken to hold the same bytes.
struct FileStamp {
  std::filesystem::file_time_type modified;
  std::uintmax_t bytes = 0;

  friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

// The stamp of `file` now; none when it cannot be asked (it is not there, or not readable).
inline std::optional<FileStamp> fileStampOf(const std::filesystem::path& file) noexcept {
  std::error_code timeError;
  std::error_code sizeError;
  FileStamp stamp{std::filesystem::last_write_time(file, timeError), std::filesystem::file_size(file, sizeError)};
  if (timeError || sizeError) return std::nullopt;
  return stamp;
}

}  // namespace zividadaz
