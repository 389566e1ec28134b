#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

namespace zividadaz::media {

// What `endFragmentedMovieAt` left of a movie.
struct FragmentedMovieEnd {
  // Samples of every track that remain.
  std::uint64_t keptSamples = 0;
  // The file's length now.
  std::uint64_t keptBytes = 0;
};

// Ends a fragmented QuickTime/MP4 file (an empty "moov" and "moof"/"mdat" pairs, as our writers
// make them) at `seconds` on its time line, to within half a sample: a sample goes when its
// middle, in decoding order, lies past `seconds`, and so does everything after the fragment where
// that first happens (the index at the end too). That fragment is rewritten in place with fewer
// samples, so the cut needs no free space on the disk; one whose data the cut cannot place on its
// own (a run without a data offset, an explicit base) stays whole. A file whose samples all end by
// `seconds`, one that does not begin with "ftyp", and one whose tracks its "moov" does not
// describe are left as they are; so is anything after a box that runs past the end of the file
// (`keepWholeFragments` cuts that). Throws `FileError` when the file cannot be read or written.
FragmentedMovieEnd endFragmentedMovieAt(const std::filesystem::path& file, double seconds);

// Where the picture of a fragmented QuickTime/MP4 file ends, in seconds on its time line: the
// decoding end of the last sample of its video tracks in its whole fragments. Empty for a file that
// is no fragmented movie of ours or holds no picture. Throws `FileError` when the file cannot be
// read.
std::optional<double> fragmentedPictureEnd(const std::filesystem::path& file);

// Ends a fragmented movie where its picture ends (`fragmentedPictureEnd`, then
// `endFragmentedMovieAt`) and says where that is; leaves a file without a picture as it is. The
// sound of a recorded movie goes into each fragment as it comes, while its pictures wait for the
// encoder: a movie that was cut short (a full disk, a killed process) can hold sound well past its
// last picture, which no track of the take may outlast.
std::optional<double> endMovieWithItsPicture(const std::filesystem::path& file);

}  // namespace zividadaz::media
