#pragma once

#include <filesystem>

namespace zividadaz::testing {

enum class DamagedStream { video, audio };

// Overwrites, in place, the data of every packet of the first `stream` of `file` that starts at
// or after `fromSeconds` with zero bytes, leaving the container and its index intact: decoders
// refuse such packets (H.264: "Invalid NAL unit size", AAC: "channel element 0.0 is not
// allocated"). Returns how many packets it damaged; fails the calling test when ffprobe cannot
// list them.
int damagePacketsFrom(const std::filesystem::path& file, DamagedStream stream, double fromSeconds);

}  // namespace zividadaz::testing
