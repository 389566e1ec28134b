#pragma once

#include <cstddef>
#include <functional>

#include "engine/support/values/Hasher.h"
#include "engine/support/storage/JsonReader.h"
#include "engine/support/storage/JsonWriter.h"

namespace zividadaz {

// The rectangle of the recorded frame kept for the whole recording, in fractions of the frame
// (origin at its bottom-left corner). `make` keeps it inside the frame with each side at least
// 0.05; a direct field write and the JSON reader store values unchanged.
struct CropRegion {
  double x = 0;       // left edge
  double y = 0;       // bottom edge
  double width = 1;   // 0.05 to 1 after `make`
  double height = 1;  // 0.05 to 1 after `make`

  // Non-finite positions become 0 and sizes 1; positions are clamped into 0..1 and sizes into
  // 0.05..1; then a rectangle that sticks out is moved back inside, not shrunk.
  static CropRegion make(CropRegion fields);

  static constexpr CropRegion fullFrame() { return {0, 0, 1, 1}; }

  double maxX() const { return x + width; }
  double maxY() const { return y + height; }
  // Every side within 0.0001 (strictly) of the full frame.
  bool isFullFrame() const;

  friend bool operator==(const CropRegion&, const CropRegion&) = default;

  // {"x", "y", "width", "height"}, all required numbers, stored as read.
  static CropRegion fromJson(const JsonNode& node);
};

// The crop of a timeline; it has no time range.
struct CropTrack {
  CropRegion region;

  friend bool operator==(const CropTrack&, const CropTrack&) = default;

  // {"region": {...}}, required.
  static CropTrack fromJson(const JsonNode& node);
};

void to_json(Json& json, const CropRegion& region);
void to_json(Json& json, const CropTrack& track);

}  // namespace zividadaz

template <>
struct std::hash<zividadaz::CropRegion> {
  std::size_t operator()(const zividadaz::CropRegion& region) const noexcept {
    return zividadaz::Hasher().add(region.x).add(region.y).add(region.width).add(region.height).value();
  }
};

template <>
struct std::hash<zividadaz::CropTrack> {
  std::size_t operator()(const zividadaz::CropTrack& track) const noexcept {
    return std::hash<zividadaz::CropRegion>{}(track.region);
  }
};
