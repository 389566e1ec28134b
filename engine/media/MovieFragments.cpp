#include "engine/media/MovieFragments.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "engine/media/MovieBoxReader.h"
#include "engine/support/storage/FileDescriptor.h"
#include "engine/support/storage/Files.h"

namespace zividadaz::media {

KeptMovieFragments keepWholeFragments(const std::filesystem::path& file) {
  const FileDescriptor fd(::open(file.c_str(), O_RDWR | O_CLOEXEC));
  if (fd.get() < 0) throwFileError("Unable to open", file, errno);
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) throwFileError("Unable to read", file, errno);
  const auto fileSize = static_cast<std::uint64_t>(info.st_size);

  KeptMovieFragments kept;
  kept.keptBytes = fileSize;
  MovieBoxReader reader(fd.get(), fileSize, file);
  MovieBoxHeader box;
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

bool isMovieWithoutMediaData(const std::filesystem::path& file) {
  const FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0) throwFileError("Unable to open", file, errno);
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) throwFileError("Unable to read", file, errno);
  MovieBoxReader reader(fd.get(), static_cast<std::uint64_t>(info.st_size), file);
  MovieBoxHeader box;
  if (!reader.read(0, box) || box.type != "ftyp") return false;
  for (std::uint64_t at = 0; reader.read(at, box) && box.whole; at += box.size) {
    if (box.type == "mdat") return false;
  }
  return true;
}

}  // namespace zividadaz::media
