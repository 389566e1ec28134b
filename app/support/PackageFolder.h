#pragma once

#include <filesystem>
#include <string>
#include <system_error>

#include "engine/support/storage/Files.h"

namespace zividadaz::app {

// Whether `folder` (an entry of the package root) may be walked or written through: missing, or a
// folder (through links or not) inside the package.
inline bool staysInsidePackage(const std::filesystem::path& folder, const std::filesystem::path& packageRoot) {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::file_status status = fs::symlink_status(folder, error);
  if (error || !fs::exists(status)) return !error || error == std::errc::no_such_file_or_directory;
  if (!fs::is_symlink(status)) return true;
  const fs::path target = fs::canonical(folder, error);
  if (error) return false;
  const fs::path root = fs::canonical(packageRoot, error);
  return !error && liesInside(target, root);
}

// The `FileError` of a package folder that leads elsewhere.
[[noreturn]] inline void throwOutwardFolder(const std::filesystem::path& folder) {
  throw FileError("Unable to use " + folder.string() + ": the folder leads out of the project package");
}

}  // namespace zividadaz::app
