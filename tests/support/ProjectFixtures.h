#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace zividadaz::testing {

// Writes `text` to `path` as it stands, creating missing folders.
void writeText(const std::filesystem::path& path, std::string_view text);

// Everything below `root`: relative path → file bytes, "<folder>" for a folder, "-> target" for
// a symbolic link, "<special>" for a pipe, socket or device. Two equal snapshots mean nothing was added, removed or
// rewritten.
std::map<std::string, std::string> folderSnapshot(const std::filesystem::path& root);

// A complete package in `root` at `schemaVersion`: "screen.mov", "mic_audio.m4a",
// "system_audio.m4a", "camera.mov" with a few bytes each, "events.json" (one line, events out of
// order) and "edits.json" (only "audioRouting"), and the manifest naming them all.
void writePackage(const std::filesystem::path& root, int schemaVersion);

// The manifest `writePackage` writes, as text.
std::string packageManifestText(int schemaVersion);

// What `run` throws, for comparing against a table: the message of a package validation error,
// "decode error <case> at <path>", "encode error", "file error", "other: <message>"; "none" when
// it returns.
std::string failureOf(const std::function<void()>& run);

}  // namespace zividadaz::testing
