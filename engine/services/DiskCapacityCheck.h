#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

#include "engine/support/values/EnumTable.h"
#include "engine/support/values/Hasher.h"
#include "engine/support/storage/JsonReader.h"
#include "engine/support/storage/JsonWriter.h"

namespace zividadaz {

enum class DiskCapacityStatus {
  pass,     // free space at or above the warning threshold
  warn,     // below the warning threshold, at or above the failure threshold
  fail,     // below the failure threshold
  unknown,  // the free space could not be read
};

template <>
struct EnumTable<DiskCapacityStatus> {
  static constexpr std::array cases{
      EnumCase<DiskCapacityStatus>{DiskCapacityStatus::pass, "pass"},
      EnumCase<DiskCapacityStatus>{DiskCapacityStatus::warn, "warn"},
      EnumCase<DiskCapacityStatus>{DiskCapacityStatus::fail, "fail"},
      EnumCase<DiskCapacityStatus>{DiskCapacityStatus::unknown, "unknown"},
  };
};

// The free-space verdict for the volume of one location; byte counts. Plain field writes and JSON
// keep every value as it stands; `make` clamps and `evaluate` decides.
struct DiskCapacityCheck {
  // Absent when the free space could not be read.
  std::optional<std::int64_t> availableBytes;
  std::int64_t warningThresholdBytes = 0;
  std::int64_t failureThresholdBytes = 0;
  DiskCapacityStatus status = DiskCapacityStatus::unknown;

  // Replaces negative thresholds by 0; keeps the bytes and the status (it does not recompute it).
  static DiskCapacityCheck make(DiskCapacityCheck fields);

  // The verdict for `availableBytes` free: the warning threshold raised to 0, the failure
  // threshold lowered to the warning one and raised to 0, then fail below the failure threshold,
  // warn below the warning one, pass otherwise; `unknown` without bytes. A threshold itself counts
  // as the better side.
  static DiskCapacityCheck evaluate(std::optional<std::int64_t> availableBytes, std::int64_t warningThresholdBytes,
                                    std::int64_t failureThresholdBytes);

  friend bool operator==(const DiskCapacityCheck&, const DiskCapacityCheck&) = default;

  // Strict: "availableBytes" may be missing or null; the other keys are required.
  static DiskCapacityCheck fromJson(const JsonNode& node);
};

// Leaves out "availableBytes" when absent.
void to_json(Json& json, const DiskCapacityCheck& check);

}  // namespace zividadaz

template <>
struct std::hash<zividadaz::DiskCapacityCheck> {
  std::size_t operator()(const zividadaz::DiskCapacityCheck& check) const noexcept {
    zividadaz::Hasher hasher;
    hasher.add(check.availableBytes.has_value());
    if (check.availableBytes) hasher.add(*check.availableBytes);
    return hasher.add(check.warningThresholdBytes)
        .add(check.failureThresholdBytes)
        .add(static_cast<std::uint64_t>(zividadaz::caseIndex(check.status)))
        .value();
  }
};
