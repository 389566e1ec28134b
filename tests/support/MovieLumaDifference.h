#pragma once

#include <filesystem>
#include <vector>

namespace zividadaz::testing {

// How much two movies of the same size differ, picture by picture in presentation order: the
// mean absolute difference of their luma samples (0 to 255) and the first movie's time of the
// picture. Decoded with FFmpeg's own decoder, both movies side by side, so no more than a few
// pictures are held at once. Ends with the shorter movie; fails the calling test (and returns
// what it has) when a movie cannot be read or the sizes differ.
struct PictureDifference {
  double seconds = 0;
  double meanLuma = 0;
};
std::vector<PictureDifference> lumaDifferences(const std::filesystem::path& first, const std::filesystem::path& second);

}  // namespace zividadaz::testing
