#pragma once

#include <cmath>
#include <cstddef>
#include <functional>

#include "engine/support/values/Hasher.h"
#include "engine/support/storage/JsonReader.h"
#include "engine/support/storage/JsonWriter.h"

namespace zividadaz {

// A stretch of time in seconds. `make` sanitises; direct field writes and JSON reading store
// values unchanged (a decoded range may run backwards and have a negative duration).
struct ClipTimeRange {
  double startTime = 0;
  double endTime = 0;

  // The start stays when finite and at least 0, else 0; the end stays when finite, else the
  // start; then an end below the start becomes the start. So 0 <= start <= end, both finite.
  static ClipTimeRange make(ClipTimeRange fields) {
    const double start = std::isfinite(fields.startTime) && fields.startTime >= 0 ? fields.startTime : 0;
    double end = std::isfinite(fields.endTime) ? fields.endTime : start;
    if (end < start) end = start;
    return {start, end};
  }

  double duration() const { return endTime - startTime; }

  friend bool operator==(const ClipTimeRange&, const ClipTimeRange&) = default;

  // {"startTime", "endTime"}, both required numbers.
  static ClipTimeRange fromJson(const JsonNode& node) {
    return {node.required<double>("startTime"), node.required<double>("endTime")};
  }
};

inline void to_json(Json& json, const ClipTimeRange& range) {
  json = Json{{"startTime", range.startTime}, {"endTime", range.endTime}};
}

}  // namespace zividadaz

template <>
struct std::hash<zividadaz::ClipTimeRange> {
  std::size_t operator()(const zividadaz::ClipTimeRange& r) const noexcept {
    return zividadaz::Hasher().add(r.startTime).add(r.endTime).value();
  }
};
