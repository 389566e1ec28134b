#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "engine/support/ids/Uuid.h"
#include "engine/support/storage/JsonReader.h"
#include "engine/support/storage/JsonWriter.h"
#include "engine/timeline/tracks/ZoomSegment.h"

namespace zividadaz {

// The zoom segments of one timeline. `make`, `add` and `updateBounds` leave them in ascending
// start order by a stable sort, so equal starts keep the order they were given or added in.
// Segments may overlap. Aggregate construction, a whole replacement of `segments` and the JSON
// reader keep the order as given; it holds again after the next sorting operation.
//
// Operations given an id that no segment has change nothing.
struct ZoomTrack {
  std::vector<ZoomSegment> segments;

  static ZoomTrack make(std::vector<ZoomSegment> segments);

  // Appends the segment as it is, then re-sorts: it lands after segments with the same start.
  void add(const ZoomSegment& segment);

  // For the first segment with `segmentID`: a start below 0 (or NaN) becomes 0; an end below the
  // (new) start (or NaN) becomes the start; with only a start given, an end now below it is
  // raised to it. Then re-sorts.
  void updateBounds(const Uuid& segmentID, std::optional<double> start, std::optional<double> end);

  // These change the first segment with `segmentID` and keep the order.
  void setEnabled(const Uuid& segmentID, bool enabled);
  void setMode(const Uuid& segmentID, ZoomMode mode);
  void setTransitionStyle(const Uuid& segmentID, ZoomTransitionStyle style);

  // Removes every segment with `segmentID`; the rest keep their order.
  void deleteSegment(const Uuid& segmentID);

  friend bool operator==(const ZoomTrack&, const ZoomTrack&) = default;

  // {"segments": [...]}: the key is required, the stored order is kept.
  static ZoomTrack fromJson(const JsonNode& node);
};

void to_json(Json& json, const ZoomTrack& track);

}  // namespace zividadaz

template <>
struct std::hash<zividadaz::ZoomTrack> {
  std::size_t operator()(const zividadaz::ZoomTrack& track) const noexcept;
};
