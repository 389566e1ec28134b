#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/services/ExportCapabilityGate.h"
#include "engine/services/ExportCodec.h"
#include "engine/support/values/Hasher.h"

namespace zividadaz {

// What the machine offers for one codec.
struct ExportCodecCapability {
  ExportCodec codec = ExportCodec::h264;
  std::string profile;  // the encoder profile offered: "high" for H.264, "main" for HEVC
  bool supported = false;
  bool hardwareAccelerated = false;

  friend bool operator==(const ExportCodecCapability&, const ExportCodecCapability&) = default;
};

// The export-related facts of the machine at one moment; the probes fill it, the preset
// validator reads `gate` and `codecs`.
struct ExportCapabilitySnapshot {
  std::int64_t cpuCoreCount = 1;  // logical processors
  std::int64_t memoryGB = 1;      // physical memory in whole GiB
  ExportCapabilityGate gate;
  std::vector<ExportCodecCapability> codecs;

  // Raises the core count and the memory to at least 1.
  static ExportCapabilitySnapshot make(ExportCapabilitySnapshot fields) {
    fields.cpuCoreCount = std::max<std::int64_t>(fields.cpuCoreCount, 1);
    fields.memoryGB = std::max<std::int64_t>(fields.memoryGB, 1);
    return fields;
  }

  friend bool operator==(const ExportCapabilitySnapshot&, const ExportCapabilitySnapshot&) = default;
};

}  // namespace zividadaz

template <>
struct std::hash<zividadaz::ExportCodecCapability> {
  std::size_t operator()(const zividadaz::ExportCodecCapability& c) const noexcept {
    return zividadaz::Hasher()
        .add(static_cast<std::uint64_t>(zividadaz::caseIndex(c.codec)))
        .add(std::string_view(c.profile))
        .add(c.supported)
        .add(c.hardwareAccelerated)
        .value();
  }
};

template <>
struct std::hash<zividadaz::ExportCapabilitySnapshot> {
  std::size_t operator()(const zividadaz::ExportCapabilitySnapshot& s) const noexcept {
    zividadaz::Hasher hasher;
    hasher.add(s.cpuCoreCount).add(s.memoryGB).addHashable(s.gate).add(static_cast<std::uint64_t>(s.codecs.size()));
    for (const auto& codec : s.codecs) hasher.addHashable(codec);
    return hasher.value();
  }
};
