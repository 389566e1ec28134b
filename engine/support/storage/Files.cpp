#include "engine/support/storage/Files.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "engine/support/ids/Uuid.h"
#include "engine/support/storage/FileDescriptor.h"

namespace zividadaz {

namespace fs = std::filesystem;

namespace {

// Without O_NONBLOCK, opening a pipe waits for a writer; regular files ignore the flag.
int openForReading(const fs::path& path) { return ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC); }

// The size of the open file, refusing anything but a regular file.
std::size_t regularFileSize(int fd, const fs::path& path) {
  struct stat info {};
  if (::fstat(fd, &info) != 0) throwFileError("Unable to read", path, errno);
  if (S_ISDIR(info.st_mode)) throwFileError("Unable to read", path, EISDIR);
  if (!S_ISREG(info.st_mode)) throw FileError("Unable to read " + path.string() + ": Not a regular file");
  return static_cast<std::size_t>(info.st_size);
}

// Hands the rest of the open file to `take`, one slice at a time.
template <class Take>
void readSlices(int fd, const fs::path& path, Take&& take) {
  char buffer[1 << 16];
  while (true) {
    const ssize_t count = ::read(fd, buffer, sizeof buffer);
    if (count < 0) {
      if (errno == EINTR) continue;
      throwFileError("Unable to read", path, errno);
    }
    if (count == 0) return;
    take(std::string_view(buffer, static_cast<std::size_t>(count)));
  }
}

// Fills a new temporary file beside `path` through `fill(fd, temporaryPath)` and renames it over
// `path` (see `writeFileAtomically`).
template <class Fill>
void replaceAtomically(const fs::path& path, Fill&& fill) {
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
    fill(fd.get(), temporary);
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

}  // namespace

void throwFileError(const std::string& what, const fs::path& path, int error) {
  throw FileError(what + " " + path.string() + ": " + std::strerror(error), error);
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
  replaceAtomically(path, [&](int fd, const fs::path& temporary) { writeAllBytes(fd, bytes, temporary); });
}

void copyFileAtomically(const fs::path& source, const fs::path& path) {
  FileDescriptor in(openForReading(source));
  if (in.get() < 0) throwFileError("Unable to open", source, errno);
  regularFileSize(in.get(), source);
  replaceAtomically(path, [&](int fd, const fs::path& temporary) {
    readSlices(in.get(), source, [&](std::string_view slice) { writeAllBytes(fd, slice, temporary); });
  });
}

std::optional<std::string> readFileIfExists(const fs::path& path, std::size_t maxBytes) {
  FileDescriptor fd(openForReading(path));
  if (fd.get() < 0) {
    if (errno == ENOENT) return std::nullopt;
    throwFileError("Unable to open", path, errno);
  }
  const std::size_t size = regularFileSize(fd.get(), path);
  if (size > maxBytes) throwFileError("Unable to read", path, EFBIG);
  std::string bytes;
  bytes.reserve(size);
  readSlices(fd.get(), path, [&](std::string_view slice) {
    // The file may have grown since it was measured.
    if (slice.size() > maxBytes - bytes.size()) throwFileError("Unable to read", path, EFBIG);
    bytes.append(slice);
  });
  return bytes;
}

std::string readFile(const fs::path& path, std::size_t maxBytes) {
  if (auto bytes = readFileIfExists(path, maxBytes)) return std::move(*bytes);
  throwFileError("Unable to open", path, ENOENT);
}

MappedFile::MappedFile(const fs::path& path) {
  FileDescriptor fd(openForReading(path));
  if (fd.get() < 0) throwFileError("Unable to open", path, errno);
  const std::size_t size = regularFileSize(fd.get(), path);
  if (size == 0) return;  // nothing to map; an empty mapping is an error
  void* data = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd.get(), 0);
  if (data == MAP_FAILED) throwFileError("Unable to read", path, errno);
  ::madvise(data, size, MADV_SEQUENTIAL);
  data_ = static_cast<const char*>(data);
  size_ = size;
}

MappedFile::~MappedFile() {
  if (data_ != nullptr) ::munmap(const_cast<char*>(data_), size_);
}

}  // namespace zividadaz
