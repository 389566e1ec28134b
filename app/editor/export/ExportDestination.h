#pragma once

#include <chrono>
#include <filesystem>

namespace zividadaz::app {

// Where the open project is exported: "Exports/export-<yyyyMMdd-HHmmss>.mp4" inside the
// package, the stamp in local time, with "-2", "-3", ... before the extension while that name is
// taken, so a second export within one second never replaces the first. Any thread.
struct ExportDestination {
  ExportDestination() = delete;

  // Creates the "Exports" folder (an existing one is fine) and returns a free file name in it.
  // Throws a `FileError` carrying the system's errno when the folder cannot be made, and one
  // without an errno when "Exports" leads out of the package (a symbolic link elsewhere), so no
  // export is written outside the project.
  static std::filesystem::path prepare(const std::filesystem::path& packageRoot,
                                       std::chrono::system_clock::time_point now);

  // The "Exports" folder of the package at `packageRoot`.
  static std::filesystem::path folder(const std::filesystem::path& packageRoot) { return packageRoot / "Exports"; }
};

}  // namespace zividadaz::app
