#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/support/ids/Uuid.h"
#include "engine/support/storage/JsonReader.h"
#include "engine/support/storage/JsonWriter.h"
#include "engine/support/values/Hasher.h"
#include "engine/timeline/tracks/ClipTimeRange.h"

namespace zividadaz {

// One clip of the video track: a stretch of source media placed on a lane of the edit timeline.
// `sourceRange` is in source seconds, `timelineRange` in timeline seconds.
struct TimelineClip {
  Uuid id;
  // Identifies the source media; copied between clips and takes, never interpreted.
  std::string sourceID;
  ClipTimeRange sourceRange;
  ClipTimeRange timelineRange;
  // 0 is the first lane. Only `make` raises a negative lane; direct writes and JSON keep it.
  std::int64_t lane = 0;
  std::optional<Uuid> takeGroupID = std::nullopt;

  // Stores every field unchanged except a negative `lane`, which becomes 0.
  static TimelineClip make(TimelineClip fields);

  double duration() const { return timelineRange.duration(); }

  friend bool operator==(const TimelineClip&, const TimelineClip&) = default;

  // Strict: every key but "takeGroupID" (missing or null means absent) is required; nothing is clamped.
  static TimelineClip fromJson(const JsonNode& node);
};

// "takeGroupID" is left out when absent.
void to_json(Json& json, const TimelineClip& clip);

}  // namespace zividadaz

template <>
struct std::hash<zividadaz::TimelineClip> {
  std::size_t operator()(const zividadaz::TimelineClip& clip) const noexcept {
    zividadaz::Hasher hasher;
    hasher.addHashable(clip.id)
        .add(clip.sourceID)
        .addHashable(clip.sourceRange)
        .addHashable(clip.timelineRange)
        .add(clip.lane)
        .add(clip.takeGroupID.has_value());
    if (clip.takeGroupID) hasher.addHashable(*clip.takeGroupID);
    return hasher.value();
  }
};
