#include "engine/services/DiagnosticEntry.h"

#include "engine/support/text/TextFormat.h"

namespace zividadaz {

DiagnosticEntry DiagnosticEntry::fromJson(const JsonNode& node) {
  const JsonNode timestampNode = node.child("timestamp");
  const auto timestamp = parseIso8601(timestampNode.stringView());
  if (!timestamp) timestampNode.failDataCorrupted("Expected date string to be ISO8601-formatted.");
  return {
      *timestamp,
      node.required<DiagnosticLevel>("level"),
      node.required<std::string>("category"),
      node.required<std::string>("message"),
      readStringMetadata(node.child("metadata")),
  };
}

void to_json(Json& json, const DiagnosticEntry& entry) {
  json = Json{
      {"timestamp", formatIso8601(entry.timestamp)},
      {"level", entry.level},
      {"category", entry.category},
      {"message", entry.message},
      {"metadata", entry.metadata},
  };
}

}  // namespace zividadaz
