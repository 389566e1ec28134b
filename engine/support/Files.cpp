#include "engine/support/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "engine/support/FileDescriptor.h"
#include "engine/support/Uuid.h"

namespace zividadaz {

namespace fs = std::filesystem;

void throwFileError(const std::string& what, const fs::path& path, int error) {
  throw FileError(what + " " + path.string() + ": " + std::strerror(error));
}

bool liesInside(const fs::path& path, const fs::path& folder) {
  auto inner = path.begin();
  for (auto outer = folder.begin(); outer != folder.end(); ++outer, ++inner) {
    if (inner == path.end() || *inner != *outer) return false;
  }
  return inner != path.end();
}

void writeAllBytes(int fd, std::string_view bytes, const fs::path& path) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t count = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (count < 0) {
      if (errno == EINTR) continue;
      throwFileError("Unable to write", path, errno);
    }
    written += static_cast<std::size_t>(count);
  }
}

void writeFileAtomically(const fs::path& path, std::string_view bytes) {
  const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) {
    throw FileError("Unable to create folder " + folder.string() + ": " + error.message());
  }
  const fs::path temporary = folder / ("." + path.filename().string() + ".tmp-" + Uuid::random().toString());
  try {
    FileDescriptor fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
    if (fd.get() < 0) throwFileError("Unable to create", temporary, errno);
    writeAllBytes(fd.get(), bytes, temporary);
    if (::fsync(fd.get()) != 0) throwFileError("Unable to flush", temporary, errno);
    if (fd.close() != 0) throwFileError("Unable to close", temporary, errno);
    if (::rename(temporary.c_str(), path.c_str()) != 0) throwFileError("Unable to replace", path, errno);
  } catch (...) {
    fs::remove(temporary, error);
    throw;
  }
  // Make the rename itself durable; a failure here leaves a complete file in place.
  FileDescriptor folderFd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folderFd.get() >= 0) ::fsync(folderFd.get());
}

std::optional<std::string> readFileIfExists(const fs::path& path) {
  FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0) {
    if (errno == ENOENT) return std::nullopt;
    throwFileError("Unable to open", path, errno);
  }
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) throwFileError("Unable to read", path, errno);
  if (S_ISDIR(info.st_mode)) throwFileError("Unable to read", path, EISDIR);
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(info.st_size));
  char buffer[1 << 16];
  while (true) {
    const ssize_t count = ::read(fd.get(), buffer, sizeof buffer);
    if (count < 0) {
      if (errno == EINTR) continue;
      throwFileError("Unable to read", path, errno);
    }
    if (count == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(count));
  }
  return bytes;
}

std::string readFile(const fs::path& path) {
  if (auto bytes = readFileIfExists(path)) return std::move(*bytes);
  throwFileError("Unable to open", path, ENOENT);
}

}  // namespace zividadaz
