#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/project/EditsDocument.h"
#include "engine/project/EventTimeline.h"
#include "engine/project/ProjectManifest.h"
#include "engine/project/ProjectPackageMigrationResult.h"
#include "engine/project/ProjectPackageValidationError.h"

namespace zividadaz {

// One project package: a folder whose "manifest.json" names every other file in it (the screen
// movie, separate audio files, camera movies, the events and the edits document). A plain value
// without a lock, copied freely between threads; the system has one writer of a folder at a time.
//
// Every failure is thrown: `ProjectPackageValidationError` for the package's own rules, `FileError`
// for the file system, `JsonDecodeError`/`JsonEncodeError` for the documents. Documents are only
// ever written by atomic replacement, so a failed write leaves the previous file intact.
//
// A manifest comes from disk, so its file names are outside input: a name must be one plain entry
// of the folder (see `validateFileName`), and a package file that is a symbolic link resolving
// outside the folder is refused as not a regular file of the package.
class ProjectPackage {
 public:
  static constexpr std::string_view kManifestFileName = "manifest.json";
  static constexpr std::string_view kBackupsFolderName = ".migration-backups";
  // The manifest and the edits document are read whole; a larger one fails with the file
  // system's "File too large" before it is read (real ones stay far below). The events document
  // has no limit: it is read in place from the mapped file, without a copy.
  static constexpr std::size_t kMaxDocumentBytes = std::size_t{64} << 20;

  ProjectPackage(std::filesystem::path rootURL, ProjectManifest manifest);

  const std::filesystem::path& rootURL() const noexcept { return rootURL_; }
  const ProjectManifest& manifest() const noexcept { return manifest_; }
  void setAudioTracks(std::vector<AudioTrackDescriptor> tracks) { manifest_.audioTracks = std::move(tracks); }
  void setCameraTracks(std::vector<CameraTrackDescriptor> tracks) { manifest_.cameraTracks = std::move(tracks); }

  // Locations inside the folder; none of them touches the disk or checks the name.
  std::filesystem::path manifestURL() const { return rootURL_ / kManifestFileName; }
  std::filesystem::path screenURL() const { return rootURL_ / manifest_.screenFileName; }
  std::filesystem::path eventsURL() const { return rootURL_ / manifest_.eventsFileName; }
  std::filesystem::path editsURL() const { return rootURL_ / manifest_.editsFileName; }
  std::filesystem::path audioURL(const AudioTrackDescriptor& track) const { return rootURL_ / track.fileName; }
  std::filesystem::path cameraURL(const CameraTrackDescriptor& track) const { return rootURL_ / track.fileName; }

  // Creates the folder with any missing parents when nothing (not even a file) is at its path.
  void createDirectoriesIfNeeded() const;

  // Validates the manifest for schema 2 (nothing is written on failure), then writes it.
  void saveManifest() const;
  void saveEvents(const EventTimeline& events) const;
  void saveEdits(const EditsDocument& edits) const;

  // Read and decode the document; a manifest schema other than 1 or 2 is refused. An edits
  // document above `kMaxDocumentBytes` fails in the read.
  EventTimeline loadEvents() const;
  EditsDocument loadEdits() const;

  // The manifest for schema 2, then each file it names (screen, events, edits, audio files,
  // camera movies, in that order): it must exist, be no folder, lie inside the package and hold
  // at least one byte. The first failure is thrown.
  void validateIntegrity() const;

  // Migrates a schema 1 package, then reads, checks and returns the package in `rootURL`. Reads
  // neither the events nor the edits document.
  static ProjectPackage load(const std::filesystem::path& rootURL);

  // --- the project JSON style (pretty-printed, keys sorted, dates as ISO 8601 in UTC with whole
  // seconds; a non-finite number fails with `JsonEncodeError`) ---
  static std::string encodeDocument(const ProjectManifest& manifest);
  static std::string encodeDocument(const EventTimeline& events);
  static std::string encodeDocument(const EditsDocument& edits);
  static ProjectManifest decodeManifest(std::string_view bytes);
  static EventTimeline decodeEvents(std::string_view bytes);
  static EditsDocument decodeEdits(std::string_view bytes);

  // --- validation ---
  // Refuses (invalidFileName with `field` and the untrimmed value) a name that, trimmed of white
  // space at both ends, is empty or contains "..", "/" or "\\", and any name holding a control
  // character (NUL included), which no file of a package has.
  static void validateFileName(std::string_view value, std::string_view field);
  // Schema in `supportedSchemas`, then the screen, events and edits names, then the audio tracks
  // (no kind or name twice) and the camera tracks (no name twice), then the events and the edits
  // names, which must differ from each other, from "manifest.json" and from every media name
  // (duplicateDocumentFileName). Stops at the first failure.
  static void validateManifest(const ProjectManifest& manifest, std::initializer_list<std::int64_t> supportedSchemas);
  // The "schemaVersion" of raw manifest bytes without decoding the manifest: a JSON integer (2.0
  // included) or a string of an optional sign and ASCII digits ("2", "+2"), within 64 bits.
  static std::int64_t schemaVersion(std::string_view manifestData);

  // --- migration from schema 1 ---
  // What the migration takes from the system; tests replace either.
  struct MigrationEnvironment {
    std::function<std::chrono::system_clock::time_point()> now;
    // Makes `link` a hard link to `target`; throws `std::filesystem::filesystem_error` when the
    // file system cannot (the migration then copies).
    std::function<void(const std::filesystem::path& target, const std::filesystem::path& link)> createHardLink;

    static MigrationEnvironment system();
  };

  // Leaves a schema 2 package alone and refuses any schema but 1 and 2 before changing anything.
  // A schema 1 package is backed up into ".migration-backups/v1-<yyyyMMdd-HHmmss>" (the old
  // manifest bytes plus hard links to, or copies of, every file it names; a ".migration-backups"
  // that links outside the package is refused as not a regular file of it, like every such link),
  // then its events and edits documents are rewritten in the current form and its manifest last,
  // at schema 2. Every
  // document is read and re-encoded before the first write, so a document that does not read
  // fails the call with nothing changed; an interrupted call leaves the package at schema 1.
  static ProjectPackageMigrationResult migrateIfNeeded(
      const std::filesystem::path& rootURL, const MigrationEnvironment& environment = MigrationEnvironment::system());

 private:
  // The bytes of "manifest.json", refusing a link that leads outside the folder.
  static std::string readManifestData(const std::filesystem::path& rootURL);
  // Read and decode the document at `location` (the read's failures first).
  static EventTimeline readEvents(const std::filesystem::path& location);
  static EditsDocument readEdits(const std::filesystem::path& location);

  std::filesystem::path rootURL_;
  ProjectManifest manifest_;
};

}  // namespace zividadaz
