#include "engine/capture/writer/CaptureFileLinks.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <string>

#include "engine/support/storage/Files.h"

namespace zividadaz {

CaptureFileLinks::CaptureFileLinks(const std::vector<std::filesystem::path>& files) {
  for (const std::filesystem::path& path : files) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) files_.emplace_back(path, fd);
  }
}

bool CaptureFileLinks::isUnlinked(const Watched& file) const {
  struct stat info {};
  return ::fstat(file.fd.get(), &info) == 0 && info.st_nlink == 0;
}

void CaptureFileLinks::release(const std::filesystem::path& file) const {
  for (const Watched& watched : files_) {
    if (watched.path == file) watched.released = true;
  }
}

void CaptureFileLinks::checkLinked() const {
  for (const Watched& file : files_) {
    if (!file.released && isUnlinked(file)) throwFileError("Unable to keep writing", file.path, ENOENT);
  }
}

std::vector<std::filesystem::path> CaptureFileLinks::restoreUnlinked() const {
  std::vector<std::filesystem::path> restored;
  for (const Watched& file : files_) {
    if (file.released || !isUnlinked(file)) continue;
    // The descriptor's own entry opens the file afresh from its start, whatever the link count.
    copyFileAtomically("/proc/self/fd/" + std::to_string(file.fd.get()), file.path);
    file.writtenBack = true;
    restored.push_back(file.path);
  }
  return restored;
}

std::vector<std::filesystem::path> CaptureFileLinks::rewriteRestored() const {
  std::vector<std::filesystem::path> restored;
  for (const Watched& file : files_) {
    if (file.released || !file.writtenBack || !isUnlinked(file)) continue;
    copyFileAtomically("/proc/self/fd/" + std::to_string(file.fd.get()), file.path);
    restored.push_back(file.path);
  }
  return restored;
}

}  // namespace zividadaz
