#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "engine/support/ids/Uuid.h"
#include "engine/support/storage/JsonReader.h"
#include "engine/support/storage/JsonWriter.h"
#include "engine/timeline/tracks/PlaybackSpeed.h"
#include "engine/timeline/tracks/SpeedRegion.h"

namespace zividadaz {

// The speed regions of one timeline. `make`, `add` and `updateBounds` leave them in region order
// (`precedesInRegionOrder`, stable); aggregate construction and the JSON reader keep the order as
// given. Regions may overlap: the time mapper resolves overlaps.
//
// Operations given an id that no region has change nothing.
struct SpeedTrack {
  std::vector<SpeedRegion> regions;

  static SpeedTrack make(std::vector<SpeedRegion> regions);

  // Appends the region as it is, then re-sorts. No check for overlap or duplicate ids.
  void add(const SpeedRegion& region);

  // For the first region with `regionID`: a start below 0 (or NaN) becomes 0; an end below the
  // (new) start (or NaN) becomes the start; with only a start given, an end now below it is
  // raised to it. Then re-sorts.
  void updateBounds(const Uuid& regionID, std::optional<double> start, std::optional<double> end);

  // Sets the speed of the first region with `regionID`; keeps the order.
  void setSpeed(const Uuid& regionID, PlaybackSpeed speed);

  // Removes every region with `regionID`; the rest keep their order.
  void deleteRegion(const Uuid& regionID);

  friend bool operator==(const SpeedTrack&, const SpeedTrack&) = default;

  // {"regions": [...]}: the key is required, the stored order is kept.
  static SpeedTrack fromJson(const JsonNode& node);
};

void to_json(Json& json, const SpeedTrack& track);

}  // namespace zividadaz

template <>
struct std::hash<zividadaz::SpeedTrack> {
  std::size_t operator()(const zividadaz::SpeedTrack& track) const noexcept;
};
