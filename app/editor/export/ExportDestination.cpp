#include "app/editor/export/ExportDestination.h"

#include <cstdint>
#include <string>
#include <system_error>

#include "app/support/PackageFolder.h"
#include "engine/support/storage/Files.h"
#include "engine/support/text/TextFormat.h"

namespace zividadaz::app {

namespace fs = std::filesystem;

fs::path ExportDestination::prepare(const fs::path& packageRoot, std::chrono::system_clock::time_point now) {
  const fs::path folder = ExportDestination::folder(packageRoot);
  if (!staysInsidePackage(folder, packageRoot)) throwOutwardFolder(folder);
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) throwFileError("Unable to create folder", folder, error.value());
  // Checked again: the link may have appeared while the folder was being made.
  if (!staysInsidePackage(folder, packageRoot)) throwOutwardFolder(folder);

  const std::string base = "export-" + formatFileTimestamp(now);
  for (std::uint64_t suffix = 1;; ++suffix) {
    fs::path candidate = folder / ((suffix < 2 ? base : base + "-" + std::to_string(suffix)) + ".mp4");
    if (fs::symlink_status(candidate, error).type() == fs::file_type::not_found) return candidate;
  }
}

}  // namespace zividadaz::app
