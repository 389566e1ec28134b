#include "app/recorder/model/RecorderLifecycleTransition.h"

#include "app/recorder/stores/RecordingLauncherSetup.h"

namespace zividadaz::app {

RecorderLifecycleTransition RecorderLifecycleTransition::fromJson(const JsonNode& node) {
  node.requireObject();
  return {node.required<Uuid>("id"),
          node.required<RecorderLifecycleState>("fromState"),
          node.required<std::string>("event"),
          node.required<RecorderLifecycleState>("toState"),
          readLauncherDate(node, "ts"),
          node.optional<std::string>("detail")};
}

void to_json(Json& json, const RecorderLifecycleTransition& transition) {
  json = Json::object();
  json["id"] = transition.id;
  json["fromState"] = std::string(rawValue(transition.fromState));
  json["event"] = transition.event;
  json["toState"] = std::string(rawValue(transition.toState));
  json["ts"] = launcherDateText(transition.ts);
  if (transition.detail) json["detail"] = *transition.detail;
}

RecorderLifecycleErrorContext RecorderLifecycleErrorContext::fromJson(const JsonNode& node) {
  node.requireObject();
  return {node.required<RecorderLifecycleErrorID>("id"),
          node.required<RecorderLifecycleErrorSeverity>("severity"),
          node.required<std::string>("message"),
          node.required<RecorderLifecycleState>("sourceState"),
          node.optional<RecorderLifecycleState>("returnState"),
          readLauncherDate(node, "occurredAt")};
}

void to_json(Json& json, const RecorderLifecycleErrorContext& error) {
  json = Json::object();
  json["id"] = std::string(rawValue(error.id));
  json["severity"] = std::string(rawValue(error.severity));
  json["message"] = error.message;
  json["sourceState"] = std::string(rawValue(error.sourceState));
  if (error.returnState) json["returnState"] = std::string(rawValue(*error.returnState));
  json["occurredAt"] = launcherDateText(error.occurredAt);
}

}  // namespace zividadaz::app
