#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/support/values/Hasher.h"
#include "engine/support/storage/JsonReader.h"
#include "engine/support/storage/JsonWriter.h"

namespace zividadaz {

// The capture devices of one kind the machine offers. Cameras and microphones are told apart by
// `Kind` only, so a camera answer never passes for a microphone one. Plain field writes and JSON
// keep every value as it stands; only `make` clamps.
template <class Kind>
struct DeviceCapabilitySnapshot {
  // At least one device was found.
  bool available = false;
  std::int64_t deviceCount = 0;
  // The devices' human-readable names, ascending.
  std::vector<std::string> deviceNames;

  // Replaces a negative count by 0.
  static DeviceCapabilitySnapshot make(DeviceCapabilitySnapshot fields) {
    fields.deviceCount = std::max<std::int64_t>(fields.deviceCount, 0);
    return fields;
  }

  // The answer for the devices found: their names sorted by code point (byte order of UTF-8,
  // case-sensitive, not locale-aware) and not de-duplicated.
  static DeviceCapabilitySnapshot fromDeviceNames(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    const auto count = static_cast<std::int64_t>(names.size());
    return {count > 0, count, std::move(names)};
  }

  friend bool operator==(const DeviceCapabilitySnapshot&, const DeviceCapabilitySnapshot&) = default;

  // Strict: every key required.
  static DeviceCapabilitySnapshot fromJson(const JsonNode& node) {
    return {node.required<bool>("available"), node.required<std::int64_t>("deviceCount"),
            node.required<std::vector<std::string>>("deviceNames")};
  }
};

template <class Kind>
void to_json(Json& json, const DeviceCapabilitySnapshot<Kind>& snapshot) {
  json = Json{
      {"available", snapshot.available},
      {"deviceCount", snapshot.deviceCount},
      {"deviceNames", snapshot.deviceNames},
  };
}

struct CameraDeviceKind {};
struct MicrophoneDeviceKind {};

using CameraCapabilitySnapshot = DeviceCapabilitySnapshot<CameraDeviceKind>;
using MicrophoneCapabilitySnapshot = DeviceCapabilitySnapshot<MicrophoneDeviceKind>;

}  // namespace zividadaz

template <class Kind>
struct std::hash<zividadaz::DeviceCapabilitySnapshot<Kind>> {
  std::size_t operator()(const zividadaz::DeviceCapabilitySnapshot<Kind>& snapshot) const noexcept {
    zividadaz::Hasher hasher;
    hasher.add(snapshot.available).add(snapshot.deviceCount).add(static_cast<std::uint64_t>(snapshot.deviceNames.size()));
    for (const auto& name : snapshot.deviceNames) hasher.add(std::string_view(name));
    return hasher.value();
  }
};
