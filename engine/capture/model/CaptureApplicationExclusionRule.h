#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/support/storage/JsonReader.h"
#include "engine/support/storage/JsonWriter.h"

namespace zividadaz {

// The applications whose windows stay out of a display or area recording and out of the list of
// capturable windows. On X11 an application's identifier is the class part of its windows'
// WM_CLASS, matched exactly (case-sensitive), beside its process identifier.
struct CaptureApplicationExclusionRule {
  std::set<std::string> bundleIdentifiers;
  std::set<std::int32_t> processIdentifiers;

  // Whether the rule names the application: by its identifier first, else by its process. An
  // absent argument never matches; an empty identifier matches only an empty entry.
  bool excludes(std::optional<std::string_view> bundleIdentifier, std::optional<std::int32_t> processIdentifier) const;

  // Both rules at once (identifier sets and process sets each united), as a recording combines
  // the capture's own rule with the one its options carry.
  CaptureApplicationExclusionRule united(const CaptureApplicationExclusionRule& other) const;

  // This application: its WM_CLASS class and the running process. Computed on each call.
  static CaptureApplicationExclusionRule currentProcess();

  friend bool operator==(const CaptureApplicationExclusionRule&, const CaptureApplicationExclusionRule&) = default;

  // Both keys required: "bundleIdentifiers" an array of strings, "processIdentifiers" an array of
  // 32-bit integers; repeated elements collapse.
  static CaptureApplicationExclusionRule fromJson(const JsonNode& node);
};

// Both keys, always; elements in ascending order.
void to_json(Json& json, const CaptureApplicationExclusionRule& rule);

}  // namespace zividadaz

template <>
struct std::hash<zividadaz::CaptureApplicationExclusionRule> {
  std::size_t operator()(const zividadaz::CaptureApplicationExclusionRule& rule) const noexcept;
};
