#include "engine/media/MovieFragments.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

#include "engine/media/FfmpegHandles.h"
#include "engine/media/MovieBoxReader.h"
#include "engine/support/storage/FileDescriptor.h"
#include "engine/support/storage/Files.h"

namespace zividadaz::media {

namespace {

// Where what decodes ends: after a whole box that is not a fragment's header, or after a
// fragment's data; and how many whole fragments lie before it. None for a file that does not
// begin with "ftyp".
struct WholePart {
  std::uint64_t bytes = 0;
  std::uint64_t fragments = 0;
};

std::optional<WholePart> wholePartOf(MovieBoxReader& reader) {
  MovieBoxHeader box;
  if (!reader.read(0, box) || box.type != "ftyp") return std::nullopt;
  WholePart whole;
  std::uint64_t at = 0;
  bool fragmentOpen = false;
  while (reader.read(at, box) && box.whole) {
    at += box.size;
    if (box.type == "moof") {
      fragmentOpen = true;
    } else if (box.type == "mdat") {
      if (fragmentOpen) ++whole.fragments;
      fragmentOpen = false;
      whole.bytes = at;
    } else if (!fragmentOpen) {
      whole.bytes = at;
    }
  }
  return whole;
}

}  // namespace

KeptMovieFragments keepWholeFragments(const std::filesystem::path& file) {
  const FileDescriptor fd(::open(file.c_str(), O_RDWR | O_CLOEXEC));
  if (fd.get() < 0) throwFileError("Unable to open", file, errno);
  const std::uint64_t fileSize = movieFileSize(fd.get(), file);

  KeptMovieFragments kept;
  kept.keptBytes = fileSize;
  MovieBoxReader reader(fd.get(), fileSize, file);
  const std::optional<WholePart> whole = wholePartOf(reader);
  if (!whole) return kept;
  kept.fragments = whole->fragments;
  const std::uint64_t keep = whole->bytes;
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
  MovieBoxReader reader(fd.get(), movieFileSize(fd.get(), file), file);
  MovieBoxHeader box;
  if (!reader.read(0, box) || box.type != "ftyp") return false;
  for (std::uint64_t at = 0; reader.read(at, box) && box.whole; at += box.size) {
    if (box.type == "mdat") return false;
  }
  return true;
}

bool stopsInsideAFragment(const std::filesystem::path& file) {
  // Asked by the readers of a movie, whose failures are the media's.
  try {
    const FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) throwFileError("Unable to open", file, errno);
    const std::uint64_t fileSize = movieFileSize(fd.get(), file);
    MovieBoxReader reader(fd.get(), fileSize, file);
    const std::optional<WholePart> whole = wholePartOf(reader);
    return whole && whole->bytes != fileSize;
  } catch (const FileError& error) {
    throw FfmpegError("Reading the movie's boxes", AVERROR(error.errorNumber() != 0 ? error.errorNumber() : EIO));
  }
}

bool picturesRunPastTheEnd(const std::filesystem::path& file) {
  InputFormatContextPtr input;
  try {
    // The header alone: a fragmented movie's index of every fragment is read with it.
    input = openMediaHeader(file);
  } catch (const FfmpegError&) {
    return false;
  }
  const std::int64_t fileSize = avio_size(input->pb);
  const int stream = av_find_best_stream(input.get(), AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
  if (fileSize < 0 || stream < 0) return false;
  AVStream& pictures = *input->streams[stream];
  const int entries = avformat_index_get_entries_count(&pictures);
  for (int i = 0; i < entries; ++i) {
    const AVIndexEntry* entry = avformat_index_get_entry(&pictures, i);
    if (entry != nullptr && entry->pos + entry->size > fileSize) return true;
  }
  return false;
}

}  // namespace zividadaz::media
