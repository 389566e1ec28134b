#pragma once

#include <cstddef>
#include <functional>

#include "engine/support/values/Hasher.h"
#include "engine/support/storage/JsonReader.h"
#include "engine/support/storage/JsonWriter.h"

namespace zividadaz {

// How much preview quality the editor trades for speed. Kept by the editing session, outside its
// undo history; the session opens a project with both on.
struct PreviewPerformanceProfile {
  bool halfResolution = false;                   // a 960 x 540 preview viewport instead of 1920 x 1080
  bool reduceBlurSamplesWhileScrubbing = false;  // preview motion blur (4 samples) instead of export (16)

  friend bool operator==(const PreviewPerformanceProfile&, const PreviewPerformanceProfile&) = default;

  // {"halfResolution", "reduceBlurSamplesWhileScrubbing"}, both required booleans.
  static PreviewPerformanceProfile fromJson(const JsonNode& node) {
    return {node.required<bool>("halfResolution"), node.required<bool>("reduceBlurSamplesWhileScrubbing")};
  }
};

inline void to_json(Json& json, const PreviewPerformanceProfile& profile) {
  json = Json{{"halfResolution", profile.halfResolution},
              {"reduceBlurSamplesWhileScrubbing", profile.reduceBlurSamplesWhileScrubbing}};
}

}  // namespace zividadaz

template <>
struct std::hash<zividadaz::PreviewPerformanceProfile> {
  std::size_t operator()(const zividadaz::PreviewPerformanceProfile& profile) const noexcept {
    return zividadaz::Hasher().add(profile.halfResolution).add(profile.reduceBlurSamplesWhileScrubbing).value();
  }
};
