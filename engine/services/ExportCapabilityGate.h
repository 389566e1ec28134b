#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "engine/support/values/Hasher.h"

namespace zividadaz {

// Whether the machine is strong enough for 4K export.
struct ExportCapabilityGate {
  bool supports4K = false;

  // 4K needs at least 8 logical processors and at least 16 GiB of memory.
  static constexpr ExportCapabilityGate evaluate(std::int64_t cpuCoreCount, std::int64_t memoryGB) {
    return {cpuCoreCount >= 8 && memoryGB >= 16};
  }

  friend bool operator==(const ExportCapabilityGate&, const ExportCapabilityGate&) = default;
};

}  // namespace zividadaz

template <>
struct std::hash<zividadaz::ExportCapabilityGate> {
  std::size_t operator()(const zividadaz::ExportCapabilityGate& g) const noexcept {
    return zividadaz::Hasher().add(g.supports4K).value();
  }
};
