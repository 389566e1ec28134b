#include "engine/media/MovieFragments.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <string_view>

#include "engine/support/storage/FileDescriptor.h"
#include "engine/support/storage/Files.h"

namespace zividadaz::media {
namespace {

// One top-level box's place in the file; `whole` is false for one that runs past the end.
struct BoxHeader {
  std::string_view type;
  std::uint64_t size = 0;
  bool whole = false;
};

std::uint64_t bigEndian(const unsigned char* bytes, int count) {
  std::uint64_t value = 0;
  for (int i = 0; i < count; ++i) value = (value << 8) | bytes[i];
  return value;
}

class BoxReader {
 public:
  BoxReader(int fd, std::uint64_t fileSize, const std::filesystem::path& file)
      : fd_(fd), fileSize_(fileSize), file_(file) {}

  // Reads the header of the box at `at`; false when not even a header fits before the end.
  bool read(std::uint64_t at, BoxHeader& box) {
    if (fileSize_ - at < 8) return false;
    readAt(at, 8);
    std::memcpy(type_.data(), bytes_.data() + 4, 4);
    box.type = std::string_view(type_.data(), 4);
    std::uint64_t size = bigEndian(bytes_.data(), 4);
    std::uint64_t header = 8;
    if (size == 1) {
      if (fileSize_ - at < 16) return false;
      readAt(at + 8, 8);
      size = bigEndian(bytes_.data(), 8);
      header = 16;
    } else if (size == 0) {
      // "Up to the end of the file": whole as far as the box's framing can tell.
      size = fileSize_ - at;
    }
    box.size = size;
    box.whole = size >= header && size <= fileSize_ - at;
    return true;
  }

 private:
  void readAt(std::uint64_t at, std::size_t count) {
    const ssize_t got = ::pread(fd_, bytes_.data(), count, static_cast<off_t>(at));
    if (got < 0) throwFileError("Unable to read", file_, errno);
    if (static_cast<std::size_t>(got) != count) throwFileError("Unable to read", file_, EIO);
  }

  const int fd_;
  const std::uint64_t fileSize_;
  const std::filesystem::path& file_;
  std::array<unsigned char, 8> bytes_{};
  std::array<char, 4> type_{};
};

}  // namespace

KeptMovieFragments keepWholeFragments(const std::filesystem::path& file) {
  const FileDescriptor fd(::open(file.c_str(), O_RDWR | O_CLOEXEC));
  if (fd.get() < 0) throwFileError("Unable to open", file, errno);
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) throwFileError("Unable to read", file, errno);
  const auto fileSize = static_cast<std::uint64_t>(info.st_size);

  KeptMovieFragments kept;
  kept.keptBytes = fileSize;
  BoxReader reader(fd.get(), fileSize, file);
  BoxHeader box;
  if (!reader.read(0, box) || box.type != "ftyp") return kept;

  // The end of what decodes: after a whole box that is not a fragment's header, or after a
  // fragment's data.
  std::uint64_t keep = 0;
  std::uint64_t at = 0;
  bool fragmentOpen = false;
  while (reader.read(at, box) && box.whole) {
    at += box.size;
    if (box.type == "moof") {
      fragmentOpen = true;
    } else if (box.type == "mdat") {
      if (fragmentOpen) ++kept.fragments;
      fragmentOpen = false;
      keep = at;
    } else if (!fragmentOpen) {
      keep = at;
    }
  }
  if (keep == fileSize) return kept;
  if (::ftruncate(fd.get(), static_cast<off_t>(keep)) != 0 || ::fsync(fd.get()) != 0) {
    throwFileError("Unable to cut", file, errno);
  }
  kept.keptBytes = keep;
  kept.cutBytes = fileSize - keep;
  return kept;
}

}  // namespace zividadaz::media
