#pragma once

#include <filesystem>

#include "engine/export/ExportPreset.h"

namespace zividadaz::bench {

// The fastest our export could ever be at `preset`'s encoder settings: the pictures of `movie`
// (the export's own output, so the encoder meets the same content) are decoded into memory first,
// untimed, then handed to the video encoder the transcoder opens, with nothing else to do. Returns
// the seconds from opening the encoder to its last packet. Holds every picture at once (about
// 3 MB each at 1080p), so run it in a process of its own to keep it out of the caller's peak
// memory. Throws an `FfmpegError` when the movie cannot be read or the encoder opened.
double encoderFloorSeconds(const std::filesystem::path& movie, const ExportPreset& preset);

}  // namespace zividadaz::bench
