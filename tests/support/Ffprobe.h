#pragma once

#include <filesystem>

#include <nlohmann/json.hpp>

namespace zividadaz::testing {

// What ffprobe reports of a media file (format and streams as JSON), so tests check what we
// write with an independent reader. With `countFrames`, each stream carries "nb_read_frames".
// Fails the calling test (and returns null) when ffprobe cannot read the file.
nlohmann::json probeMedia(const std::filesystem::path& file, bool countFrames = false);

// The first stream of a kind ("video" or "audio") in a probe result, or null.
const nlohmann::json* firstStream(const nlohmann::json& probe, const char* codecType);

}  // namespace zividadaz::testing
