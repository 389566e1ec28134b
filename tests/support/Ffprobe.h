#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace zividadaz::testing {

// What ffprobe reports of a media file (format and streams as JSON), so tests check what we
// write with an independent reader. With `countFrames`, each stream carries "nb_read_frames".
// Fails the calling test (and returns null) when ffprobe cannot read the file.
nlohmann::json probeMedia(const std::filesystem::path& file, bool countFrames = false);

// What ffmpeg reports while decoding every stream of `file` in full: empty when it decodes
// cleanly, else its errors (or why it could not run).
std::string decodingErrors(const std::filesystem::path& file);

// The first stream of a kind ("video" or "audio") in a probe result, or null.
const nlohmann::json* firstStream(const nlohmann::json& probe, const char* codecType);

// Where each stream of `file` ends, in seconds: the end of its last packet (its time plus its
// length) as ffprobe reads the packets, or the end of the track as the file states it, whichever
// is later (a recorded picture is held until the next one: when no picture came for a while, the
// movie gives the last one that much longer than its packet's nominal length). In stream order,
// with the stream's kind ("video", "audio"); a stream without packets or length ends at 0. Fails
// the calling test when ffprobe cannot read it.
struct StreamEnd {
  std::string codecType;
  double seconds = 0;
};
std::vector<StreamEnd> streamEnds(const std::filesystem::path& file);

}  // namespace zividadaz::testing
