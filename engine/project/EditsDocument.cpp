#include "engine/project/EditsDocument.h"

namespace zividadaz {

AudioRoutingMetadata AudioRoutingMetadata::fromJson(const JsonNode& node) {
  return {node.required<std::vector<AudioTrackRole>>("preferredRoles"), node.required<bool>("normalizeBeforeMix")};
}

ExportSettingsMetadata ExportSettingsMetadata::fromJson(const JsonNode& node) {
  return {node.optional<ExportAspectPreset>("selectedAspect")};
}

EditsDocument EditsDocument::fromJson(const JsonNode& node) {
  node.requireObject();
  EditsDocument document;
  // Read in declaration order, so the first failing member is the one reported.
  if (const JsonNode timeline = node.child("timeline"); !timeline.isNullOrMissing()) {
    document.timeline = timeline.read<TimelineModel>();
  }
  if (const JsonNode routing = node.child("audioRouting"); !routing.isNullOrMissing()) {
    document.audioRouting = routing.read<AudioRoutingMetadata>();
  }
  if (const JsonNode settings = node.child("exportSettings"); !settings.isNullOrMissing()) {
    document.exportSettings = settings.read<ExportSettingsMetadata>();
  }
  return document;
}

void to_json(Json& json, const AudioRoutingMetadata& routing) {
  json = Json{{"preferredRoles", routing.preferredRoles}, {"normalizeBeforeMix", routing.normalizeBeforeMix}};
}

void to_json(Json& json, const ExportSettingsMetadata& settings) {
  json = Json::object();
  if (settings.selectedAspect) json["selectedAspect"] = *settings.selectedAspect;
}

void to_json(Json& json, const EditsDocument& document) {
  json = Json{{"timeline", document.timeline},
              {"audioRouting", document.audioRouting},
              {"exportSettings", document.exportSettings}};
}

}  // namespace zividadaz
