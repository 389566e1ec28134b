#include "engine/project/ProjectPackage.h"

#include <sys/stat.h>

#include <system_error>

#include "engine/project/EventsDocument.h"
#include "engine/project/PackageDocumentName.h"
#include "engine/project/PackageEntry.h"
#include "engine/support/storage/Files.h"
#include "engine/support/storage/JsonWriter.h"

namespace zividadaz {
namespace {

namespace fs = std::filesystem;

// The file test of the integrity check; `name` is the file name exactly as the manifest holds it.
void assertReadableRegularFile(const fs::path& root, const std::string& name) {
  const PackageEntry entry = inspectPackageEntry(root, name, name);
  switch (entry.kind) {
    case PackageEntry::Kind::missing:
      throw ProjectPackageValidationError::requiredFileMissing(name);
    case PackageEntry::Kind::folder:
      throw ProjectPackageValidationError::expectedRegularFile(name);
    case PackageEntry::Kind::file:
    case PackageEntry::Kind::special:
      break;  // a size of 0 fails below
  }
  if (entry.sizeBytes <= 0) throw ProjectPackageValidationError::emptyFile(name);
}

void requireReadableSchema(std::int64_t schemaVersion) {
  if (schemaVersion != 1 && schemaVersion != 2) {
    throw ProjectPackageValidationError::unsupportedSchemaVersion(schemaVersion);
  }
}

}  // namespace

ProjectPackage::ProjectPackage(fs::path rootURL, ProjectManifest manifest)
    : rootURL_(std::move(rootURL)), manifest_(std::move(manifest)) {}

void ProjectPackage::createDirectoriesIfNeeded() const {
  struct stat info {};
  if (::lstat(rootURL_.c_str(), &info) == 0) return;
  std::error_code error;
  fs::create_directories(rootURL_, error);
  if (error) throw FileError("Unable to create folder " + rootURL_.string() + ": " + error.message());
}

void ProjectPackage::saveManifest() const {
  validateManifest(manifest_, {ProjectPackageValidationError::kCurrentSchemaVersion});
  writeFileAtomically(manifestURL(), encodeDocument(manifest_));
}

void ProjectPackage::saveEvents(const EventTimeline& events) const {
  writeFileAtomically(eventsURL(), encodeDocument(events));
}

void ProjectPackage::saveEdits(const EditsDocument& edits) const {
  writeFileAtomically(editsURL(), encodeDocument(edits));
}

EventTimeline ProjectPackage::loadEvents() const {
  const MappedFile file(eventsURL());
  requireReadableSchema(manifest_.schemaVersion);
  return namingDocument(eventsURL(), [&] { return decodeEvents(file.bytes()); });
}

EditsDocument ProjectPackage::loadEdits() const {
  const std::string bytes = readFile(editsURL(), kMaxDocumentBytes);
  requireReadableSchema(manifest_.schemaVersion);
  return namingDocument(editsURL(), [&] { return decodeEdits(bytes); });
}

void ProjectPackage::validateIntegrity() const {
  validateManifest(manifest_, {ProjectPackageValidationError::kCurrentSchemaVersion});
  assertReadableRegularFile(rootURL_, manifest_.screenFileName);
  assertReadableRegularFile(rootURL_, manifest_.eventsFileName);
  assertReadableRegularFile(rootURL_, manifest_.editsFileName);
  for (const AudioTrackDescriptor& track : manifest_.audioTracks) assertReadableRegularFile(rootURL_, track.fileName);
  for (const CameraTrackDescriptor& track : manifest_.cameraTracks) assertReadableRegularFile(rootURL_, track.fileName);
}

ProjectPackage ProjectPackage::load(const fs::path& rootURL) {
  migrateIfNeeded(rootURL);
  const std::string manifestData = readManifestData(rootURL);
  ProjectPackage package(rootURL, namingDocument(kManifestFileName, [&] {
                           requireReadableSchema(schemaVersion(manifestData));
                           return decodeManifest(manifestData);
                         }));
  validateManifest(package.manifest_, {ProjectPackageValidationError::kCurrentSchemaVersion});
  package.validateIntegrity();
  return package;
}

std::string ProjectPackage::readManifestData(const fs::path& rootURL) {
  // A missing manifest fails in the read, with the file system's error.
  const std::string label(kManifestFileName);
  refuseSpecialFile(inspectPackageEntry(rootURL, kManifestFileName, label), label);
  return readFile(rootURL / kManifestFileName, kMaxDocumentBytes);
}

EventTimeline ProjectPackage::readEvents(const fs::path& location) {
  const MappedFile file(location);
  return namingDocument(location, [&] { return decodeEvents(file.bytes()); });
}

EditsDocument ProjectPackage::readEdits(const fs::path& location) {
  const std::string bytes = readFile(location, kMaxDocumentBytes);
  return namingDocument(location, [&] { return decodeEdits(bytes); });
}

std::string ProjectPackage::encodeDocument(const ProjectManifest& manifest) { return writeJsonText(Json(manifest)); }

std::string ProjectPackage::encodeDocument(const EventTimeline& events) { return encodeEventsDocument(events); }

std::string ProjectPackage::encodeDocument(const EditsDocument& edits) { return writeJsonText(Json(edits)); }

ProjectManifest ProjectPackage::decodeManifest(std::string_view bytes) {
  const Json json = parseJsonText(bytes);
  return ProjectManifest::fromJson(JsonNode(json));
}

EventTimeline ProjectPackage::decodeEvents(std::string_view bytes) { return decodeEventsDocument(bytes); }

EditsDocument ProjectPackage::decodeEdits(std::string_view bytes) {
  const Json json = parseJsonText(bytes);
  return EditsDocument::fromJson(JsonNode(json));
}

}  // namespace zividadaz
