#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "engine/support/ids/Uuid.h"
#include "engine/support/storage/JsonWriter.h"
#include "engine/timeline/tracks/ClipTimeRange.h"
#include "engine/timeline/tracks/TakeGroup.h"
#include "engine/timeline/tracks/TimelineClip.h"
#include "engine/timeline/tracks/VideoTrack.h"

namespace zividadaz {

// Readable failure output: the values' own JSON. Internal linkage, so other test files may
// print these types their own way.
static inline void PrintTo(const ClipTimeRange& value, std::ostream* out) { *out << Json(value).dump(); }
static inline void PrintTo(const TimelineClip& value, std::ostream* out) { *out << Json(value).dump(); }
static inline void PrintTo(const TakeGroup& value, std::ostream* out) { *out << Json(value).dump(); }
static inline void PrintTo(const VideoTrack& value, std::ostream* out) { *out << Json(value).dump(); }
static inline void PrintTo(const VideoTrackEditError& value, std::ostream* out) { *out << value.what(); }

namespace testing {

// A fixed identifier whose last byte is `n`, so tests can predict the text order of identifiers.
inline Uuid fixedId(std::uint8_t n) {
  Uuid::Bytes bytes{};
  bytes[15] = n;
  return Uuid(bytes);
}

// A clip stored exactly as given (no lane clamp), source "screen".
inline TimelineClip makeClip(std::uint8_t id, std::int64_t lane, ClipTimeRange timeline, ClipTimeRange source,
                             std::optional<Uuid> takeGroupID = std::nullopt) {
  return TimelineClip{fixedId(id), "screen", source, timeline, lane, takeGroupID};
}

// A clip whose source range equals its timeline range.
inline TimelineClip makeClip(std::uint8_t id, std::int64_t lane, ClipTimeRange timeline) {
  return makeClip(id, lane, timeline, timeline);
}

}  // namespace testing
}  // namespace zividadaz
