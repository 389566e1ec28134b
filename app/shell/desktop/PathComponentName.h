#pragma once

#include <QString>

#include <filesystem>

namespace zividadaz::app {

// The last component of `path` as the desktop shows a file's or folder's name; a folder given
// with a trailing separator still has its name.
inline QString lastPathComponentName(const std::filesystem::path& path) {
  const std::filesystem::path trimmed = path.has_filename() ? path : path.parent_path();
  return QString::fromStdString(trimmed.filename().string());
}

}  // namespace zividadaz::app
