#pragma once

#include <array>
#include <cstddef>
#include <functional>

#include "engine/support/ids/Uuid.h"
#include "engine/support/storage/JsonReader.h"
#include "engine/support/storage/JsonWriter.h"
#include "engine/support/values/EnumTable.h"
#include "engine/support/values/Vec2.h"

namespace zividadaz {

// How a zoom segment came about; it does not change the camera.
enum class ZoomMode { auto_, manual };

template <>
struct EnumTable<ZoomMode> {
  static constexpr std::array cases{
      EnumCase<ZoomMode>{ZoomMode::auto_, "auto"},
      EnumCase<ZoomMode>{ZoomMode::manual, "manual"},
  };
};

// Easing of a segment's ramps: gentle → quintInOut, smooth → cubicInOut, snappy → cubicOut.
enum class ZoomTransitionStyle { gentle, smooth, snappy };

template <>
struct EnumTable<ZoomTransitionStyle> {
  static constexpr std::array cases{
      EnumCase<ZoomTransitionStyle>{ZoomTransitionStyle::gentle, "gentle"},
      EnumCase<ZoomTransitionStyle>{ZoomTransitionStyle::smooth, "smooth"},
      EnumCase<ZoomTransitionStyle>{ZoomTransitionStyle::snappy, "snappy"},
  };
};

// One stretch of source time in which the virtual camera moves in on `focus` and back out.
// `make` and the JSON reader clamp; a direct field write stores the value unchanged. `id` is fixed
// at creation: edits find segments by it and never rewrite it.
struct ZoomSegment {
  Uuid id;
  double startTime = 0;  // seconds of source time
  double endTime = 0;    // seconds of source time, not before `startTime`
  Vec2 focus;            // in the coordinates of the recorded events; never clamped
  double scale = 1;      // zoom factor at full zoom, at least 1 (1 is no zoom)
  bool enabled = true;   // a disabled segment stays in the track; the camera ignores it
  ZoomMode mode = ZoomMode::auto_;
  ZoomTransitionStyle transitionStyle = ZoomTransitionStyle::smooth;

  // An end at or before the start becomes the start; the scale becomes at least 1 (NaN gives 1).
  static ZoomSegment make(ZoomSegment fields);

  double duration() const { return endTime - startTime; }

  friend bool operator==(const ZoomSegment&, const ZoomSegment&) = default;

  // Tolerant: every key may be missing or null and then takes its default (a new id, 0, 0,
  // (0, 0), 1, true, "auto", "smooth"); a wrong type or an unknown mode or style fails. The
  // result is clamped as by `make`.
  static ZoomSegment fromJson(const JsonNode& node);
};

void to_json(Json& json, const ZoomSegment& segment);

}  // namespace zividadaz

template <>
struct std::hash<zividadaz::ZoomSegment> {
  std::size_t operator()(const zividadaz::ZoomSegment& segment) const noexcept;
};
