#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

namespace zividadaz::testing {

enum class DamagedStream { video, audio };

// Overwrites, in place, the data of every packet of the first `stream` of `file` that starts at
// or after `fromSeconds` with zero bytes, leaving the container and its index intact: decoders
// refuse such packets (H.264: "Invalid NAL unit size", AAC: "channel element 0.0 is not
// allocated"). Returns how many packets it damaged; fails the calling test when ffprobe cannot
// list them.
int damagePacketsFrom(const std::filesystem::path& file, DamagedStream stream, double fromSeconds);

// Cuts `file` half-way into the data of the last packet of its first `stream` that starts before
// `seconds`, as a copy that stopped there would be; the container's index still lists what
// follows. Fails the calling test when ffprobe lists no such packet.
void cutInsideLastPacketBefore(const std::filesystem::path& file, DamagedStream stream, double seconds);

// Cuts a QuickTime or MP4 `file` short as a copy that stopped would be: half-way into the media
// data box that holds the middle of the file (or, when the middle falls on another box, into the
// next data box), so what lies before it still opens and the index that came before the data
// outlives it. Fails the calling test when the file has no data box there.
void cutInsideMediaData(const std::filesystem::path& file);

// Cuts a fragmented MP4 `file` `bytesIn` bytes into the first top-level box of `type` ("moof" for a
// fragment's header, "mdat" for its data) that starts past `fraction` of its size, as a copy that
// stopped there would be. Fails the calling test when no such box starts there or it is not longer
// than `bytesIn`.
void cutIntoBox(const std::filesystem::path& file, std::string_view type, double fraction, std::uintmax_t bytesIn);

// Cuts a fragmented MP4 `file` right after its first top-level box of `type` ("moov": no fragment
// is left; "mdat": only the first fragment is), as a copy that stopped between boxes, or a cut back
// to whole fragments, leaves it. Fails the calling test when the file has no such box.
void cutAfterBox(const std::filesystem::path& file, std::string_view type);

// Replaces every byte of `file` with noise of the same length, the same for the same seed.
void replaceWithRandomBytes(const std::filesystem::path& file, unsigned seed);

}  // namespace zividadaz::testing
