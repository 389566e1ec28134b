#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/services/BrandKitPreset.h"
#include "engine/services/BrandKitStoreError.h"
#include "engine/support/ids/Uuid.h"
#include "engine/support/storage/AppFolders.h"
#include "engine/support/storage/JsonStoreFile.h"
#include "engine/timeline/model/TimelineModel.h"

namespace zividadaz {

// The user's brand-kit library in "brand-kits.json":
//   {"presets": [preset, ...], "schemaVersion": 1}
// Both keys may be missing or null (no presets, version 1); any version is accepted and kept by
// later writes. An older file holding a bare array of presets reads as version 1 and is replaced
// by the current form on the next write. Nothing is cached: every operation reads the file, and
// every change sorts the list into library order and rewrites it whole, atomically.
//
// An absent, empty or unreadable file is an empty library, which the first operation that
// needs a kit fills with the single "Default" kit. An unreadable file is copied aside as
// "brand-kits.corrupt-yyyyMMdd-HHmmss.json" first; when that copy cannot be made, every
// operation that would write the library (also `loadPresets` and `preset` filling in the
// defaults), except `resetToDefaults`, fails with a `FileError` and leaves the file alone, so
// the user's only copy of their kits is never overwritten.
//
// Library order: newest `updatedAt` first; then by name, compared case-insensitively in the
// user's locale (names equal but for case keep their order); exactly equal names by id text.
//
// Thread-safe: one mutex serialises the operations of an instance, so a change's
// read-modify-write is never interleaved; the date provider is called under it and must not
// call back into the store. Separate instances on one file are not coordinated; the last
// writer wins. File and JSON failures are thrown (`FileError`, `JsonEncodeError`).
class BrandKitStore {
 public:
  using Time = std::chrono::system_clock::time_point;
  using DateProvider = std::function<Time()>;

  // "brand-kits.json" in the support folder.
  static std::filesystem::path defaultStorePath(const AppFolders& folders);

  // Touches no file. `dateProvider` stamps the kits' dates, callable from any thread; `clock`
  // stamps the names of corrupt copies (the system clock outside tests).
  BrandKitStore(std::filesystem::path filePath, DateProvider dateProvider,
                DateProvider clock = std::chrono::system_clock::now);
  BrandKitStore(const BrandKitStore&) = delete;
  BrandKitStore& operator=(const BrandKitStore&) = delete;

  const std::filesystem::path& filePath() const noexcept { return file_.path(); }

  // The library in library order; writes the "Default" kit as version 1 when it is empty.
  // Does not rewrite a file that is merely out of order.
  std::vector<BrandKitPreset> loadPresets();

  // Saves the timeline's four styles as a new kit (blank name: "Untitled Brand Kit"; blank
  // author: "local"), also beside another of the same name. Returns the kit as written.
  BrandKitPreset savePresetFromTimeline(std::string_view name, const TimelineModel& timeline,
                                        std::string_view author);

  // Gives the first kit with this id the normalised name and `updatedAt` = now (not raised to
  // `createdAt`). Throws `presetNotFound` without writing.
  BrandKitPreset renamePreset(const Uuid& id, std::string_view name);

  // A new kit with the first matching kit's styles and author, named `name` or "<name> Copy",
  // both dates now. Throws `presetNotFound` without writing.
  BrandKitPreset duplicatePreset(const Uuid& id, std::optional<std::string_view> name = std::nullopt);

  // Removes every kit with this id and rewrites the library, also when none matched; removing
  // the last kit brings back a fresh "Default".
  void deletePreset(const Uuid& id);

  // Writes the "Default" kit alone, as version 1, without reading the file: the user asked to
  // discard the library, readable or not.
  void resetToDefaults();

  // The first kit with this id, after `loadPresets`; throws `presetNotFound`.
  BrandKitPreset preset(const Uuid& id);

  // `timeline` with the kit's four styles written in.
  TimelineModel applyPreset(const Uuid& id, TimelineModel timeline);

 private:
  struct Document {
    std::int64_t schemaVersion = 1;
    std::vector<BrandKitPreset> presets;
  };
  using ReadOutcome = JsonStoreFile::Read<Document>;

  ReadOutcome readDocument() const;
  // Writes the document sorted into library order; refuses to replace an unreadable file that
  // could not be copied aside.
  void writeDocument(ReadOutcome& read) const;
  std::vector<BrandKitPreset> loadPresetsLocked();
  std::vector<BrandKitPreset> defaultPresets();

  const JsonStoreFile file_;
  const DateProvider dateProvider_;
  std::mutex mutex_;
};

}  // namespace zividadaz
