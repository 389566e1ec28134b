#pragma once

#include <filesystem>

namespace zividadaz {

// Where an export writes before its output is known to be good: "<destination>.partial-<UUID>"
// in the destination's own folder, so the final rename stays on one file system and readers see
// either the older file or the finished one. `commit` renames it over the destination; an object
// destroyed without a commit removes whatever was written, so a failed or cancelled export leaves
// no file behind and an older destination untouched.
//
// One owning thread.
class PartialExportFile {
 public:
  explicit PartialExportFile(std::filesystem::path destination);
  PartialExportFile(const PartialExportFile&) = delete;
  PartialExportFile& operator=(const PartialExportFile&) = delete;
  ~PartialExportFile();

  const std::filesystem::path& path() const noexcept { return path_; }
  const std::filesystem::path& destination() const noexcept { return destination_; }

  // Replaces the destination with the written file. Throws a `FileError` when the file is missing
  // or cannot be renamed; the destination is then left as it was.
  void commit();

  // Removes the partial files an export that never ended (its process killed) left in `folder`,
  // none of which is ever a finished movie; a missing folder has none. Must not run while an
  // export writes into `folder`. What cannot be removed is logged and left.
  static void removeLeftovers(const std::filesystem::path& folder);

 private:
  std::filesystem::path destination_;
  std::filesystem::path path_;
  bool committed_ = false;
};

}  // namespace zividadaz
