#include "app/recorder/stores/RecordingLauncherRecentTarget.h"

namespace zividadaz::app {

RecordingLauncherRecentTarget RecordingLauncherRecentTarget::fromJson(const JsonNode& node) {
  node.requireObject();
  RecordingLauncherRecentTarget target;
  target.id = node.required<std::string>("id");
  target.title = node.required<std::string>("title");
  target.subtitle = node.required<std::string>("subtitle");
  target.captureMode = node.required<RecordingLauncherCaptureMode>("captureMode");
  target.sourceID = node.optional<std::string>("sourceID");
  target.areaSelection = node.optional<RecordingLauncherAreaSelection>("areaSelection");
  target.lastUsedAt = readLauncherDate(node, "lastUsedAt");
  return target;
}

void to_json(Json& json, const RecordingLauncherRecentTarget& target) {
  json = Json::object();
  if (target.areaSelection) json["areaSelection"] = *target.areaSelection;
  json["captureMode"] = std::string(rawValue(target.captureMode));
  json["id"] = target.id;
  json["lastUsedAt"] = launcherDateText(target.lastUsedAt);
  if (target.sourceID) json["sourceID"] = *target.sourceID;
  json["subtitle"] = target.subtitle;
  json["title"] = target.title;
}

}  // namespace zividadaz::app
