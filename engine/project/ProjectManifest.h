#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/support/values/EnumTable.h"
#include "engine/support/values/Hasher.h"
#include "engine/support/storage/JsonReader.h"
#include "engine/support/storage/JsonWriter.h"
#include "engine/support/values/Constants.h"

namespace zividadaz {

// One separate audio file of a recording.
struct AudioTrackDescriptor {
  enum class Kind {
    system,      // conventionally "system_audio.m4a"
    microphone,  // conventionally "mic_audio.m4a"
  };

  Kind kind = Kind::system;
  std::string fileName;  // inside the package folder

  friend bool operator==(const AudioTrackDescriptor&, const AudioTrackDescriptor&) = default;

  // Both keys required; an unknown kind fails.
  static AudioTrackDescriptor fromJson(const JsonNode& node);
};

template <>
struct EnumTable<AudioTrackDescriptor::Kind> {
  static constexpr std::array cases{
      EnumCase<AudioTrackDescriptor::Kind>{AudioTrackDescriptor::Kind::system, "system"},
      EnumCase<AudioTrackDescriptor::Kind>{AudioTrackDescriptor::Kind::microphone, "microphone"}};
};

// One camera movie of a recording.
struct CameraTrackDescriptor {
  std::string fileName;  // inside the package folder, conventionally "camera.mov"
  // Seconds from the start of the screen recording to the start of the camera recording.
  double timebaseOffsetSeconds = 0;
  // Difference between the camera's and the screen's recorded durations, in ms per hour.
  double driftMillisecondsPerHour = 0;

  // Replaces a non-finite offset or drift by 0.
  static CameraTrackDescriptor make(CameraTrackDescriptor fields);

  friend bool operator==(const CameraTrackDescriptor&, const CameraTrackDescriptor&) = default;

  // All three keys required; the numbers are taken as read.
  static CameraTrackDescriptor fromJson(const JsonNode& node);
};

// "manifest.json": the schema of a project package, when it was written and the names of its files.
// Nothing here checks the names or the version; the package's validation does.
struct ProjectManifest {
  std::int64_t schemaVersion = ZividadazConstants::projectSchemaVersion;
  std::chrono::system_clock::time_point createdAt;
  std::string screenFileName = "screen.mov";
  // Whether the system cursor was kept out of the screen movie.
  bool cursorExcluded = true;
  std::vector<AudioTrackDescriptor> audioTracks;
  std::vector<CameraTrackDescriptor> cameraTracks;
  std::string eventsFileName = "events.json";
  std::string editsFileName = "edits.json";

  friend bool operator==(const ProjectManifest&, const ProjectManifest&) = default;

  // Tolerant: a missing or null key takes its default (schema 1, the current time, "screen.mov",
  // cursor excluded, no tracks, "events.json", "edits.json"); a key of the wrong type, a malformed
  // date or a broken track descriptor fails the whole read. Unknown keys are ignored.
  static ProjectManifest fromJson(const JsonNode& node);
};

void to_json(Json& json, const AudioTrackDescriptor& track);
void to_json(Json& json, const CameraTrackDescriptor& track);
// Every key; `createdAt` as ISO 8601 in UTC with whole seconds ("2026-03-01T10:15:30Z").
void to_json(Json& json, const ProjectManifest& manifest);

}  // namespace zividadaz

template <>
struct std::hash<zividadaz::AudioTrackDescriptor> {
  std::size_t operator()(const zividadaz::AudioTrackDescriptor& track) const noexcept {
    return zividadaz::Hasher()
        .add(static_cast<std::uint64_t>(zividadaz::caseIndex(track.kind)))
        .add(std::string_view(track.fileName))
        .value();
  }
};

template <>
struct std::hash<zividadaz::CameraTrackDescriptor> {
  std::size_t operator()(const zividadaz::CameraTrackDescriptor& track) const noexcept {
    return zividadaz::Hasher()
        .add(std::string_view(track.fileName))
        .add(track.timebaseOffsetSeconds)
        .add(track.driftMillisecondsPerHour)
        .value();
  }
};

template <>
struct std::hash<zividadaz::ProjectManifest> {
  std::size_t operator()(const zividadaz::ProjectManifest& manifest) const noexcept {
    zividadaz::Hasher hasher;
    hasher.add(manifest.schemaVersion)
        .add(static_cast<std::int64_t>(manifest.createdAt.time_since_epoch().count()))
        .add(std::string_view(manifest.screenFileName))
        .add(manifest.cursorExcluded);
    hasher.add(static_cast<std::uint64_t>(manifest.audioTracks.size()));
    for (const auto& track : manifest.audioTracks) hasher.addHashable(track);
    hasher.add(static_cast<std::uint64_t>(manifest.cameraTracks.size()));
    for (const auto& track : manifest.cameraTracks) hasher.addHashable(track);
    return hasher.add(std::string_view(manifest.eventsFileName)).add(std::string_view(manifest.editsFileName)).value();
  }
};
