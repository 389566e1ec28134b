#pragma once

#include <cstddef>
#include <functional>

#include "engine/support/ids/Uuid.h"
#include "engine/support/storage/JsonReader.h"
#include "engine/support/storage/JsonWriter.h"
#include "engine/support/values/Hasher.h"
#include "engine/timeline/tracks/PlaybackSpeed.h"

namespace zividadaz {

// A stretch of source time played at one `PlaybackSpeed`. `make` sanitises; a direct field write
// and the JSON reader store values unchanged (the time mapper copes with a negative start or an
// end before the start).
struct SpeedRegion {
  Uuid id;
  double startTime = 0;  // seconds of source time
  double endTime = 0;    // seconds of source time
  PlaybackSpeed speed = PlaybackSpeed::x2;

  // The start stays when finite and at least 0, else 0; the end stays when finite and not below
  // the new start, else the start.
  static SpeedRegion make(SpeedRegion fields);

  double duration() const { return endTime - startTime; }

  friend bool operator==(const SpeedRegion&, const SpeedRegion&) = default;

  // {"id", "startTime", "endTime", "speed"}, all required; "speed" is one of the seven numbers.
  static SpeedRegion fromJson(const JsonNode& node);
};

// Region order, shared by the speed track and the time mapper: by start, then by id (whose byte
// order is the order of its text). A NaN start sorts after every number, which keeps the order
// strict and weak for a sort.
bool precedesInRegionOrder(const SpeedRegion& a, const SpeedRegion& b);

void to_json(Json& json, const SpeedRegion& region);

}  // namespace zividadaz

template <>
struct std::hash<zividadaz::SpeedRegion> {
  std::size_t operator()(const zividadaz::SpeedRegion& region) const noexcept {
    return zividadaz::Hasher()
        .addHashable(region.id)
        .add(region.startTime)
        .add(region.endTime)
        .add(zividadaz::rawValue(region.speed))
        .value();
  }
};
