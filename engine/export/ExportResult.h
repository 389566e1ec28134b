#pragma once

#include <filesystem>
#include <utility>

namespace zividadaz {

// A finished transcode: the written file and its duration in seconds.
struct ExportResult {
  std::filesystem::path outputPath;
  double durationSeconds = 0;

  // A negative or NaN duration becomes 0; positive infinity stays.
  static ExportResult make(std::filesystem::path outputPath, double durationSeconds) {
    return {std::move(outputPath), durationSeconds >= 0 ? durationSeconds : 0};
  }
};

}  // namespace zividadaz
