#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/timeline/styles/ExportAspectPreset.h"
#include "engine/support/values/Hasher.h"
#include "engine/support/storage/JsonReader.h"
#include "engine/support/storage/JsonWriter.h"
#include "engine/timeline/model/AudioMixState.h"
#include "engine/timeline/model/TimelineModel.h"

namespace zividadaz {

// How the recorded audio sources are ordered and mixed.
struct AudioRoutingMetadata {
  std::vector<AudioTrackRole> preferredRoles{AudioTrackRole::microphone,
                                             AudioTrackRole::system};  // most preferred first
  bool normalizeBeforeMix = false;

  friend bool operator==(const AudioRoutingMetadata&, const AudioRoutingMetadata&) = default;

  // Both keys required; only the "audioRouting" object as a whole has a default.
  static AudioRoutingMetadata fromJson(const JsonNode& node);
};

// The export choice remembered with the project.
struct ExportSettingsMetadata {
  std::optional<ExportAspectPreset> selectedAspect;

  friend bool operator==(const ExportSettingsMetadata&, const ExportSettingsMetadata&) = default;

  // "selectedAspect" may be missing or null.
  static ExportSettingsMetadata fromJson(const JsonNode& node);
};

// The edits document ("edits.json" by default): the whole edit state of a project.
struct EditsDocument {
  TimelineModel timeline;
  AudioRoutingMetadata audioRouting;
  ExportSettingsMetadata exportSettings;

  friend bool operator==(const EditsDocument&, const EditsDocument&) = default;

  // Tolerant at the top level: a missing or null "timeline", "audioRouting" or "exportSettings"
  // takes the default value; a present one that fails to read fails the whole document with its
  // reader's error and key path. Unknown keys are ignored.
  static EditsDocument fromJson(const JsonNode& node);
};

void to_json(Json& json, const AudioRoutingMetadata& routing);
// "selectedAspect" only when there is one, so the object may be empty.
void to_json(Json& json, const ExportSettingsMetadata& settings);
// All three keys, always.
void to_json(Json& json, const EditsDocument& document);

}  // namespace zividadaz

template <>
struct std::hash<zividadaz::AudioRoutingMetadata> {
  std::size_t operator()(const zividadaz::AudioRoutingMetadata& routing) const noexcept {
    zividadaz::Hasher hasher;
    hasher.add(static_cast<std::uint64_t>(routing.preferredRoles.size()));
    for (const auto role : routing.preferredRoles) hasher.add(static_cast<std::uint64_t>(zividadaz::caseIndex(role)));
    return hasher.add(routing.normalizeBeforeMix).value();
  }
};

template <>
struct std::hash<zividadaz::ExportSettingsMetadata> {
  std::size_t operator()(const zividadaz::ExportSettingsMetadata& settings) const noexcept {
    zividadaz::Hasher hasher;
    hasher.add(settings.selectedAspect.has_value());
    if (settings.selectedAspect) hasher.add(static_cast<std::uint64_t>(zividadaz::caseIndex(*settings.selectedAspect)));
    return hasher.value();
  }
};

template <>
struct std::hash<zividadaz::EditsDocument> {
  std::size_t operator()(const zividadaz::EditsDocument& document) const noexcept {
    return zividadaz::Hasher()
        .addHashable(document.timeline)
        .addHashable(document.audioRouting)
        .addHashable(document.exportSettings)
        .value();
  }
};
