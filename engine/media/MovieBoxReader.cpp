#include "engine/media/MovieBoxReader.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/support/storage/Files.h"

namespace zividadaz::media {

bool MovieBoxReader::read(std::uint64_t at, MovieBoxHeader& box) {
  if (at > fileSize_ || fileSize_ - at < 8) return false;
  readAt(at, header_.data(), 8);
  std::memcpy(type_.data(), header_.data() + 4, 4);
  box.type = std::string_view(type_.data(), 4);
  std::uint64_t size = bigEndian(header_.data(), 4);
  box.headerBytes = 8;
  if (size == 1) {
    if (fileSize_ - at < 16) return false;
    readAt(at + 8, header_.data(), 8);
    size = bigEndian(header_.data(), 8);
    box.headerBytes = 16;
  } else if (size == 0) {
    // "Up to the end of the file": whole as far as the box's framing can tell.
    size = fileSize_ - at;
  }
  box.size = size;
  box.whole = size >= box.headerBytes && size <= fileSize_ - at;
  return true;
}

std::vector<unsigned char> MovieBoxReader::bytes(std::uint64_t at, std::size_t count) {
  if (at > fileSize_ || fileSize_ - at < count) throwFileError("Unable to read", file_, EIO);
  std::vector<unsigned char> bytes(count);
  readAt(at, bytes.data(), count);
  return bytes;
}

void MovieBoxReader::readAt(std::uint64_t at, unsigned char* into, std::size_t count) {
  std::size_t done = 0;
  while (done < count) {
    const ssize_t got = ::pread(fd_, into + done, count - done, static_cast<off_t>(at + done));
    if (got < 0) {
      if (errno == EINTR) continue;
      throwFileError("Unable to read", file_, errno);
    }
    if (got == 0) throwFileError("Unable to read", file_, EIO);
    done += static_cast<std::size_t>(got);
  }
}

std::uint64_t movieFileSize(int fd, const std::filesystem::path& file) {
  struct stat info {};
  if (::fstat(fd, &info) != 0) throwFileError("Unable to read", file, errno);
  return static_cast<std::uint64_t>(info.st_size);
}

}  // namespace zividadaz::media
