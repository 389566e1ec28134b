#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/support/ids/Uuid.h"
#include "engine/support/storage/JsonReader.h"
#include "engine/support/storage/JsonWriter.h"
#include "engine/support/values/Vec2.h"
#include "engine/timeline/styles/AnnotationStyle.h"

namespace zividadaz {

// A call-out drawn over the video between two source times (both inclusive). `make` sanitises;
// aggregate construction, field writes and JSON reading store values unchanged. Nothing ties
// `type` to `imagePath` or `figure`: the drawers pick what they use.
struct AnnotationRegion {
  Uuid id;
  double startTime = 0;  // seconds of source time, at least 0
  double endTime = 0;    // at least startTime
  AnnotationType type = AnnotationType::text;
  std::string content;                   // stored as given, not trimmed
  std::optional<std::string> imagePath;  // trimmed, never empty; absolute when it begins with "/"
  Vec2 position;                         // normalised source space, each coordinate [0, 0.95]
  Size2D size;                           // normalised, each side [0.05, 1]
  AnnotationStyle style;                 // stored as given
  std::int64_t zIndex = 0;               // stacking order, at least 0
  std::optional<AnnotationFigureData> figure;

  // The fields of a region, with the image path borrowed until `make` returns.
  struct Fields {
    Uuid id;
    double startTime = 0;
    double endTime = 0;
    AnnotationType type = AnnotationType::text;
    std::string content;
    std::optional<std::string_view> imagePath;
    Vec2 position;
    Size2D size;
    AnnotationStyle style;
    std::int64_t zIndex = 0;
    std::optional<AnnotationFigureData> figure;
  };

  // Start: finite and at least 0, else 0. End: finite and not below the start, else the start.
  // Image path: trimmed of white space and line breaks, absent when nothing remains. Position:
  // a non-finite coordinate becomes 0.35, then clamped to [0, 0.95]. Size: a non-finite width
  // becomes 0.3 and height 0.2, then clamped to [0.05, 1]. A negative zIndex becomes 0. The
  // style is not clamped.
  static AnnotationRegion make(Fields fields);

  double duration() const { return endTime - startTime; }
  bool isVisible(double time) const { return startTime <= time && endTime >= time; }

  friend bool operator==(const AnnotationRegion&, const AnnotationRegion&) = default;

  // Strict: every key but "imagePath" and "figure" required (missing or null → absent).
  static AnnotationRegion fromJson(const JsonNode& node);
};

// The annotation regions of a timeline. `make` sorts stably by zIndex, then start, then
// identifier text; a track read from JSON keeps the stored order. To change it, build the
// changed list and make a new track.
struct AnnotationTrack {
  std::vector<AnnotationRegion> regions;

  static AnnotationTrack make(std::vector<AnnotationRegion> regions);

  friend bool operator==(const AnnotationTrack&, const AnnotationTrack&) = default;

  // {"regions"}, required.
  static AnnotationTrack fromJson(const JsonNode& node);
};

// "imagePath" and "figure" are written only when present.
void to_json(Json& json, const AnnotationRegion& region);
void to_json(Json& json, const AnnotationTrack& track);

}  // namespace zividadaz

template <>
struct std::hash<zividadaz::AnnotationRegion> {
  std::size_t operator()(const zividadaz::AnnotationRegion& region) const noexcept;
};

template <>
struct std::hash<zividadaz::AnnotationTrack> {
  std::size_t operator()(const zividadaz::AnnotationTrack& track) const noexcept;
};
