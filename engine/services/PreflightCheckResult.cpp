#include "engine/services/PreflightCheckResult.h"

namespace zividadaz {

PreflightCheckResult PreflightCheckResult::fromJson(const JsonNode& node) {
  return {
      node.required<std::string>("id"),
      node.required<std::string>("title"),
      node.required<PreflightCheckStatus>("status"),
      node.required<std::string>("message"),
      node.optional<std::string>("remediation"),
      node.optional<std::string>("deepLink"),
      node.optional<AppErrorCode>("errorCode"),
      readStringMetadata(node.child("metadata")),
  };
}

void to_json(Json& json, const PreflightCheckResult& result) {
  json = Json{
      {"id", result.id},
      {"title", result.title},
      {"status", result.status},
      {"message", result.message},
      {"metadata", result.metadata},
  };
  if (result.remediation) json["remediation"] = *result.remediation;
  if (result.deepLink) json["deepLink"] = *result.deepLink;
  if (result.errorCode) json["errorCode"] = *result.errorCode;
}

}  // namespace zividadaz
