#include "engine/project/ProjectManifest.h"

#include "engine/support/values/Numeric.h"
#include "engine/support/text/TextFormat.h"

namespace zividadaz {
namespace {

// An ISO 8601 date-time ("2026-03-01T10:15:30Z"); missing or null gives `fallback()`.
template <class Fallback>
std::chrono::system_clock::time_point dateOr(const JsonNode& node, std::string_view key, Fallback fallback) {
  const JsonNode date = node.child(key);
  if (date.isNullOrMissing()) return fallback();
  if (const auto parsed = parseIso8601(date.stringView())) return *parsed;
  date.failDataCorrupted("Expected date string to be ISO8601-formatted.");
}

}  // namespace

AudioTrackDescriptor AudioTrackDescriptor::fromJson(const JsonNode& node) {
  return {node.required<Kind>("kind"), node.required<std::string>("fileName")};
}

CameraTrackDescriptor CameraTrackDescriptor::make(CameraTrackDescriptor fields) {
  fields.timebaseOffsetSeconds = finiteOr(fields.timebaseOffsetSeconds, 0);
  fields.driftMillisecondsPerHour = finiteOr(fields.driftMillisecondsPerHour, 0);
  return fields;
}

CameraTrackDescriptor CameraTrackDescriptor::fromJson(const JsonNode& node) {
  return {node.required<std::string>("fileName"), node.required<double>("timebaseOffsetSeconds"),
          node.required<double>("driftMillisecondsPerHour")};
}

ProjectManifest ProjectManifest::fromJson(const JsonNode& node) {
  node.requireObject();
  ProjectManifest manifest;
  manifest.schemaVersion = node.valueOr<std::int64_t>("schemaVersion", 1);
  manifest.createdAt = dateOr(node, "createdAt", [] { return std::chrono::system_clock::now(); });
  manifest.screenFileName = node.valueOr<std::string>("screenFileName", "screen.mov");
  manifest.cursorExcluded = node.valueOr<bool>("cursorExcluded", true);
  manifest.audioTracks = node.valueOr<std::vector<AudioTrackDescriptor>>("audioTracks", {});
  manifest.cameraTracks = node.valueOr<std::vector<CameraTrackDescriptor>>("cameraTracks", {});
  manifest.eventsFileName = node.valueOr<std::string>("eventsFileName", "events.json");
  manifest.editsFileName = node.valueOr<std::string>("editsFileName", "edits.json");
  return manifest;
}

void to_json(Json& json, const AudioTrackDescriptor& track) {
  json = Json{{"kind", track.kind}, {"fileName", track.fileName}};
}

void to_json(Json& json, const CameraTrackDescriptor& track) {
  json = Json{{"fileName", track.fileName},
              {"timebaseOffsetSeconds", track.timebaseOffsetSeconds},
              {"driftMillisecondsPerHour", track.driftMillisecondsPerHour}};
}

void to_json(Json& json, const ProjectManifest& manifest) {
  json = Json{{"schemaVersion", manifest.schemaVersion},   {"createdAt", formatIso8601(manifest.createdAt)},
              {"screenFileName", manifest.screenFileName}, {"cursorExcluded", manifest.cursorExcluded},
              {"audioTracks", manifest.audioTracks},       {"cameraTracks", manifest.cameraTracks},
              {"eventsFileName", manifest.eventsFileName}, {"editsFileName", manifest.editsFileName}};
}

}  // namespace zividadaz
