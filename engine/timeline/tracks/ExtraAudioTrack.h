#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/support/ids/Uuid.h"
#include "engine/support/storage/JsonReader.h"
#include "engine/support/storage/JsonWriter.h"

namespace zividadaz {

// An audio file mixed into the finished video between two source times. `make` sanitises;
// aggregate construction, field writes and JSON reading store values unchanged.
struct ExtraAudioRegion {
  Uuid id;
  double startTime = 0;  // seconds of source time, at least 0
  double endTime = 0;    // at least startTime
  std::string filePath;  // trimmed; absolute when it begins with "/", else inside the project folder
  double volume = 1;     // linear gain, [0, 2]; 1 keeps the file's level

  // The fields of a region, with the path borrowed until `make` returns.
  struct Fields {
    Uuid id;
    double startTime = 0;
    double endTime = 0;
    std::string_view filePath;
    double volume = 1;
  };

  // Start: finite and at least 0, else 0. End: finite and not below the start, else the start.
  // Path: trimmed of white space and line breaks, kept even when empty. Volume: non-finite
  // becomes 1, then clamped to [0, 2].
  static ExtraAudioRegion make(Fields fields);

  double duration() const { return endTime - startTime; }

  friend bool operator==(const ExtraAudioRegion&, const ExtraAudioRegion&) = default;

  // Strict: all five keys required.
  static ExtraAudioRegion fromJson(const JsonNode& node);
};

// The extra audio regions of a timeline; they may overlap. `make` sorts stably by start, then
// identifier text; a track read from JSON keeps the stored order. To change it, build the
// changed list and make a new track.
struct ExtraAudioTrack {
  std::vector<ExtraAudioRegion> regions;

  static ExtraAudioTrack make(std::vector<ExtraAudioRegion> regions);

  friend bool operator==(const ExtraAudioTrack&, const ExtraAudioTrack&) = default;

  // {"regions"}, required.
  static ExtraAudioTrack fromJson(const JsonNode& node);
};

void to_json(Json& json, const ExtraAudioRegion& region);
void to_json(Json& json, const ExtraAudioTrack& track);

}  // namespace zividadaz

template <>
struct std::hash<zividadaz::ExtraAudioRegion> {
  std::size_t operator()(const zividadaz::ExtraAudioRegion& region) const noexcept;
};

template <>
struct std::hash<zividadaz::ExtraAudioTrack> {
  std::size_t operator()(const zividadaz::ExtraAudioTrack& track) const noexcept;
};
