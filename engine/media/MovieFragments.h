#pragma once

#include <cstdint>
#include <filesystem>

namespace zividadaz::media {

// What is left of a movie once `keepWholeFragments` has cut it.
struct KeptMovieFragments {
  // Fragments (a "moof" with its "mdat") that remain whole.
  std::uint64_t fragments = 0;
  // The file's length now, and how many bytes of a torn fragment were cut away.
  std::uint64_t keptBytes = 0;
  std::uint64_t cutBytes = 0;
};

// Cuts a fragmented QuickTime/MP4 file whose writer stopped mid-way (a crash, a full disk) after
// its last whole fragment, so every picture and sound that remains decodes: a box that runs past
// the end of the file, and a "moof" whose "mdat" is missing or torn, go. A file that does not
// begin with "ftyp" is left alone, and so is a whole one. Reads only the boxes' headers. Throws
// `FileError` when the file cannot be read or cut.
KeptMovieFragments keepWholeFragments(const std::filesystem::path& file);

// Whether `file` is a movie (it begins with "ftyp") none of whose whole boxes holds media data
// ("mdat"): what a fragmented movie's writer leaves when it fails before its first fragment.
// Throws `FileError` when the file cannot be read.
bool isMovieWithoutMediaData(const std::filesystem::path& file);

// Whether `keepWholeFragments` would cut `file`: a QuickTime/MP4 file that stops inside a box or
// a fragment, as a copy or a writer that stopped mid-way leaves it. A file that does not begin
// with "ftyp" does not. Reads only the boxes' headers and changes nothing. Throws an
// `FfmpegError` with the system's error when the file cannot be read, as a reader of it would.
bool stopsInsideAFragment(const std::filesystem::path& file);

// Whether pictures that `file`'s index lists lie wholly or partly past its end: a movie cut inside
// its pictures' data, whose pictures a reader then finds stopping before the index ends, as
// against one cut only inside its sound or inside a fragment's header. False for a file without
// pictures, and for one FFmpeg cannot open (its readers then fail with their own words).
bool picturesRunPastTheEnd(const std::filesystem::path& file);

}  // namespace zividadaz::media
