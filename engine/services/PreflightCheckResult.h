#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/support/errors/AppErrorCode.h"
#include "engine/services/StringMetadata.h"
#include "engine/support/values/EnumTable.h"
#include "engine/support/values/Hasher.h"
#include "engine/support/storage/JsonReader.h"
#include "engine/support/storage/JsonWriter.h"

namespace zividadaz {

// Only `fail` blocks a recording.
enum class PreflightCheckStatus { pass, warn, fail };

template <>
struct EnumTable<PreflightCheckStatus> {
  static constexpr std::array cases{
      EnumCase<PreflightCheckStatus>{PreflightCheckStatus::pass, "pass"},
      EnumCase<PreflightCheckStatus>{PreflightCheckStatus::warn, "warn"},
      EnumCase<PreflightCheckStatus>{PreflightCheckStatus::fail, "fail"},
  };
};

// The outcome of one pre-recording check, stored as given.
struct PreflightCheckResult {
  // Stable snake_case identifier ("disk_capacity").
  std::string id;
  std::string title;
  PreflightCheckStatus status = PreflightCheckStatus::pass;
  std::string message;
  // What the user should do; absent on every pass.
  std::optional<std::string> remediation;
  // A link into the desktop's settings that fixes the problem. Linux desktops offer none the
  // engine could rely on, so the checks leave it absent and say what to do in `remediation`.
  std::optional<std::string> deepLink;
  std::optional<AppErrorCode> errorCode;
  // "deviceCount" or "availableBytes" where a check says so.
  StringMetadata metadata;

  friend bool operator==(const PreflightCheckResult&, const PreflightCheckResult&) = default;

  // Strict: "remediation", "deepLink" and "errorCode" may be missing; the others are required.
  static PreflightCheckResult fromJson(const JsonNode& node);
};

// Leaves out the absent optional keys.
void to_json(Json& json, const PreflightCheckResult& result);

}  // namespace zividadaz

template <>
struct std::hash<zividadaz::PreflightCheckResult> {
  std::size_t operator()(const zividadaz::PreflightCheckResult& result) const noexcept {
    zividadaz::Hasher hasher;
    const auto addOptional = [&hasher](const std::optional<std::string>& text) {
      hasher.add(text.has_value());
      if (text) hasher.add(std::string_view(*text));
    };
    hasher.add(std::string_view(result.id))
        .add(std::string_view(result.title))
        .add(static_cast<std::uint64_t>(zividadaz::caseIndex(result.status)))
        .add(std::string_view(result.message));
    addOptional(result.remediation);
    addOptional(result.deepLink);
    hasher.add(result.errorCode.has_value());
    if (result.errorCode) hasher.add(static_cast<std::uint64_t>(zividadaz::caseIndex(*result.errorCode)));
    zividadaz::addStringMetadata(hasher, result.metadata);
    return hasher.value();
  }
};
