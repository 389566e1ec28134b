#include "engine/export/MockMP4Exporter.h"

#include <fcntl.h>

#include <cerrno>
#include <filesystem>
#include <string_view>

#include "engine/render/composition/ExportError.h"
#include "engine/support/storage/FileDescriptor.h"
#include "engine/support/storage/Files.h"

namespace zividadaz {

int MockMP4Exporter::failUntilAttempt() const {
  const std::lock_guard lock(mutex_);
  return failUntilAttempt_;
}

void MockMP4Exporter::setFailUntilAttempt(int attempt) {
  const std::lock_guard lock(mutex_);
  failUntilAttempt_ = attempt;
}

ExportResult MockMP4Exporter::export_(const ExportRequest& request, const TranscodeProgressHandler& onProgress,
                                      std::stop_token) {
  bool fails = false;
  {
    const std::lock_guard lock(mutex_);
    fails = failUntilAttempt_ >= ++attemptCounter_;
  }
  if (onProgress) onProgress(0.15);
  if (fails) throw ExportError(ExportErrorCase::exportFailed);

  namespace fs = std::filesystem;
  const fs::path& destination = request.destinationPath;
  if (fs::exists(fs::symlink_status(destination))) fs::remove(destination);
  // A plain write, as a placeholder needs: no folder is created for it.
  FileDescriptor file(::open(destination.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
  if (file.get() < 0) throwFileError("Writing", destination, errno);
  writeAllBytes(file.get(), std::string_view("mock-mp4"), destination);
  if (file.close() != 0) throwFileError("Writing", destination, errno);
  if (onProgress) onProgress(1.0);
  return {destination, 2.0};
}

}  // namespace zividadaz
