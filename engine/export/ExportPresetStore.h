#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string_view>
#include <vector>

#include "engine/services/ExportCapabilityGate.h"
#include "engine/export/ExportPreset.h"
#include "engine/support/storage/AppFolders.h"
#include "engine/support/storage/JsonStoreFile.h"

namespace zividadaz {

// The user's own export presets in "export-presets.json":
//   {"customPresets": [preset, ...], "schemaVersion": 2}
// An older file holding a bare array of presets is read too. The file keeps insertion order;
// listing sorts. Nothing is cached: every operation reads the file and every change rewrites it
// whole, atomically. An unreadable file is copied aside as "<name>.corrupt-yyyyMMdd-HHmmss.json"
// and read as an empty store; it is replaced only by a later change, and only once such a copy
// exists, so the user's only copy is never overwritten.
//
// Thread-safe: one mutex serialises the operations of an instance, so a change's
// read-modify-write is never interleaved. Separate instances on one file are not coordinated.
// File and encoding failures are thrown (`FileError`, `JsonEncodeError`).
class ExportPresetStore {
 public:
  using Clock = std::function<std::chrono::system_clock::time_point()>;

  // "export-presets.json" in the support folder.
  static std::filesystem::path defaultStorePath(const AppFolders& folders);

  // Touches no file. `now` stamps the names of corrupt copies.
  explicit ExportPresetStore(std::filesystem::path filePath, Clock now = std::chrono::system_clock::now);
  ExportPresetStore(const ExportPresetStore&) = delete;
  ExportPresetStore& operator=(const ExportPresetStore&) = delete;

  const std::filesystem::path& filePath() const noexcept { return file_.path(); }

  // The required 1080p preset of every aspect in high quality, in aspect order. The gate is not
  // consulted: fitting a preset to the machine is the validator's work.
  static std::vector<ExportPreset> builtInPresets(ExportCapabilityGate capability);

  // The stored presets ordered by name, compared case-insensitively in the user's locale; names
  // that are exactly equal are ordered by id, names that differ only in case keep their stored
  // order.
  std::vector<ExportPreset> customPresets() const;

  // Stores the preset as a custom one (category custom, not optional), replacing the first
  // stored preset with the same id in place or appending it. Returns the preset as stored.
  ExportPreset upsertCustomPreset(ExportPreset preset);

  // Removes every preset with this id and rewrites the file, also when none matched.
  void deleteCustomPreset(std::string_view id);

 private:
  struct Document {
    std::int64_t schemaVersion = 2;
    std::vector<ExportPreset> customPresets;
  };
  using ReadOutcome = JsonStoreFile::Read<Document>;

  ReadOutcome readDocument() const;
  // Writes the document as read and then changed; refuses to replace an unreadable file that
  // could not be copied aside.
  void writeDocument(const ReadOutcome& read) const;

  const JsonStoreFile file_;
  mutable std::mutex mutex_;
};

}  // namespace zividadaz
