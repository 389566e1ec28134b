#include "engine/project/ProjectPackage.h"

#include <sys/stat.h>

#include <cerrno>
#include <optional>
#include <set>
#include <system_error>

#include "engine/project/PackageDocumentName.h"
#include "engine/project/PackageEntry.h"
#include "engine/support/storage/Files.h"
#include "engine/support/text/TextFormat.h"

namespace zividadaz {
namespace {

namespace fs = std::filesystem;

constexpr std::int64_t kLegacySchemaVersion = 1;

// One file a schema 1 manifest names that exists, looked at before anything changes.
struct BackupSource {
  std::string name;
  PackageEntry entry;
};

// Screen movie, events, edits, audio files, camera movies; each name once, missing ones left out.
std::vector<BackupSource> backupSources(const fs::path& root, const ProjectManifest& manifest) {
  std::vector<std::string> names{manifest.screenFileName, manifest.eventsFileName, manifest.editsFileName};
  for (const AudioTrackDescriptor& track : manifest.audioTracks) names.push_back(track.fileName);
  for (const CameraTrackDescriptor& track : manifest.cameraTracks) names.push_back(track.fileName);
  std::vector<BackupSource> sources;
  std::set<std::string> seen;
  for (std::string& name : names) {
    if (!seen.insert(name).second) continue;
    PackageEntry entry = inspectPackageEntry(root, name, name);
    if (entry.kind != PackageEntry::Kind::missing) sources.push_back({std::move(name), std::move(entry)});
  }
  return sources;
}

const BackupSource* findSource(const std::vector<BackupSource>& sources, const std::string& name) {
  for (const BackupSource& source : sources) {
    if (source.name == name) return &source;
  }
  return nullptr;
}

// The document at `name` read and encoded again in the current form; nullopt when nothing is there.
template <class Read, class Encode>
std::optional<std::string> reencoded(const std::vector<BackupSource>& sources, const std::string& name, Read read,
                                     Encode encode) {
  const BackupSource* source = findSource(sources, name);
  if (source == nullptr) return std::nullopt;
  refuseSpecialFile(source->entry, name);
  return encode(read(source->entry.location));
}

// Refuses a backups folder that is a link leading out of the package, before anything is made
// or written through it.
void refuseOutwardBackupsLink(const fs::path& root) {
  const std::string name(ProjectPackage::kBackupsFolderName);
  inspectPackageEntry(root, name, name);
}

fs::path createMigrationBackup(const fs::path& root, std::string_view manifestData,
                               const std::vector<BackupSource>& sources,
                               const ProjectPackage::MigrationEnvironment& environment) {
  const fs::path backups = root / ProjectPackage::kBackupsFolderName;
  std::error_code error;
  fs::create_directories(backups, error);
  if (error) throw FileError("Unable to create folder " + backups.string() + ": " + error.message());

  // Created without parents and refused when it exists: a second upgrade within the same second
  // never mixes its files into the first one's backup.
  const fs::path folder = backups / ("v1-" + formatFileTimestamp(environment.now()));
  if (::mkdir(folder.c_str(), 0755) != 0) {
    throwFileError("Unable to create folder", folder, errno);
  }
  writeFileAtomically(folder / ProjectPackage::kManifestFileName, manifestData);

  // The upgrade replaces files and never writes into them, so a hard link keeps the old bytes.
  for (const BackupSource& source : sources) {
    const fs::path target = folder / source.name;
    try {
      environment.createHardLink(source.entry.location, target);
      continue;
    } catch (const fs::filesystem_error&) {
      // Another file system, or one without hard links: copy instead.
    }
    fs::copy_file(source.entry.location, target, error);
    if (error) throw FileError("Unable to copy " + source.entry.location.string() + ": " + error.message());
  }
  return folder;
}

}  // namespace

ProjectPackage::MigrationEnvironment ProjectPackage::MigrationEnvironment::system() {
  return {[] { return std::chrono::system_clock::now(); },
          [](const fs::path& target, const fs::path& link) { fs::create_hard_link(target, link); }};
}

ProjectPackageMigrationResult ProjectPackage::migrateIfNeeded(const fs::path& rootURL,
                                                              const MigrationEnvironment& environment) {
  const std::string manifestData = readManifestData(rootURL);
  const std::int64_t version = namingDocument(kManifestFileName, [&] { return schemaVersion(manifestData); });
  if (version == ProjectPackageValidationError::kCurrentSchemaVersion) {
    return {false, std::nullopt, ProjectPackageValidationError::kCurrentSchemaVersion, std::nullopt};
  }
  if (version != kLegacySchemaVersion) throw ProjectPackageValidationError::unsupportedSchemaVersion(version);

  ProjectManifest manifest = namingDocument(kManifestFileName, [&] { return decodeManifest(manifestData); });
  validateManifest(manifest, {kLegacySchemaVersion});
  const std::vector<BackupSource> sources = backupSources(rootURL, manifest);
  refuseOutwardBackupsLink(rootURL);

  // Everything is read and encoded before the first write, so a document that does not read
  // fails the upgrade with the package untouched.
  const std::optional<std::string> events = reencoded(
      sources, manifest.eventsFileName, [](const fs::path& location) { return readEvents(location); },
      [](const EventTimeline& timeline) { return encodeDocument(timeline); });
  const std::optional<std::string> edits = reencoded(
      sources, manifest.editsFileName, [](const fs::path& location) { return readEdits(location); },
      [](const EditsDocument& document) { return encodeDocument(document); });
  manifest.schemaVersion = ProjectPackageValidationError::kCurrentSchemaVersion;
  const std::string upgradedManifest = encodeDocument(manifest);

  const fs::path backup = createMigrationBackup(rootURL, manifestData, sources, environment);
  // The manifest goes last: until it is replaced the package opens as schema 1 and the next load
  // upgrades it again; the documents in between read the same under either schema.
  if (events) writeFileAtomically(rootURL / manifest.eventsFileName, *events);
  if (edits) writeFileAtomically(rootURL / manifest.editsFileName, *edits);
  writeFileAtomically(rootURL / kManifestFileName, upgradedManifest);
  return {true, kLegacySchemaVersion, ProjectPackageValidationError::kCurrentSchemaVersion, backup};
}

}  // namespace zividadaz
