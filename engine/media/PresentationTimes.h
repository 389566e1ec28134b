#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace zividadaz::media {

// Where a frame can be stored at most this many packets after frames that show later: the
// largest reordering H.264 and HEVC allow.
inline constexpr std::size_t kMaxReorderDepth = 16;

// The presentation times (ticks of the stream's time base) of the first `count` frames of stream
// `streamIndex` that start in [startTicks, endTicks), in presentation order, read from the stored
// packets without decoding. Packets are stored in decode order, so `kMaxReorderDepth` packets
// beyond the window are read too and the set is sorted: every time in the window is then seen.
// Packets without a time are skipped. Reading ends early at the end of the file or at an
// unreadable packet, so a recording cut off by a crash yields what comes before the cut. Throws
// an `FfmpegError` when the file cannot be opened or positioned at `startTicks`.
std::vector<std::int64_t> readPresentationTimes(const std::filesystem::path& file, int streamIndex,
                                                std::int64_t startTicks, std::int64_t endTicks, std::size_t count);

}  // namespace zividadaz::media
