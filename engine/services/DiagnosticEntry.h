#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/services/DiagnosticLevel.h"
#include "engine/services/StringMetadata.h"
#include "engine/support/values/Hasher.h"
#include "engine/support/storage/JsonReader.h"
#include "engine/support/storage/JsonWriter.h"

namespace zividadaz {

// One event of the diagnostics log, stored as given.
struct DiagnosticEntry {
  std::chrono::system_clock::time_point timestamp;
  DiagnosticLevel level = DiagnosticLevel::info;
  // Dotted ("capture.start"); free text at this level.
  std::string category;
  std::string message;
  StringMetadata metadata;

  friend bool operator==(const DiagnosticEntry&, const DiagnosticEntry&) = default;

  // Strict: every key is required; "timestamp" is ISO 8601 text.
  static DiagnosticEntry fromJson(const JsonNode& node);
};

// The time stamp is written as ISO 8601 in whole seconds, as every document of the system.
void to_json(Json& json, const DiagnosticEntry& entry);

}  // namespace zividadaz

template <>
struct std::hash<zividadaz::DiagnosticEntry> {
  std::size_t operator()(const zividadaz::DiagnosticEntry& entry) const noexcept {
    zividadaz::Hasher hasher;
    hasher.add(static_cast<std::int64_t>(entry.timestamp.time_since_epoch().count()))
        .add(static_cast<std::uint64_t>(zividadaz::caseIndex(entry.level)))
        .add(std::string_view(entry.category))
        .add(std::string_view(entry.message));
    zividadaz::addStringMetadata(hasher, entry.metadata);
    return hasher.value();
  }
};
