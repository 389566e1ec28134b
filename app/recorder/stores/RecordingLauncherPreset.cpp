#include "app/recorder/stores/RecordingLauncherPreset.h"

namespace zividadaz::app {

RecordingLauncherPreset RecordingLauncherPreset::fromJson(const JsonNode& node) {
  node.requireObject();
  return {node.required<Uuid>("id"), node.required<std::string>("name"),
          node.required<RecordingLauncherSetup>("setup"), readLauncherDate(node, "updatedAt")};
}

void to_json(Json& json, const RecordingLauncherPreset& preset) {
  json = Json::object();
  json["id"] = preset.id;
  json["name"] = preset.name;
  json["setup"] = preset.setup;
  json["updatedAt"] = launcherDateText(preset.updatedAt);
}

}  // namespace zividadaz::app
