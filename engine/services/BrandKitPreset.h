#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "engine/support/ids/Uuid.h"
#include "engine/support/storage/JsonReader.h"
#include "engine/support/storage/JsonWriter.h"
#include "engine/timeline/model/TimelineModel.h"
#include "engine/timeline/styles/CursorStyle.h"
#include "engine/timeline/styles/FramingStyle.h"
#include "engine/timeline/styles/WatermarkStyle.h"
#include "engine/timeline/tracks/TypingTrack.h"

namespace zividadaz {

// A named, reusable set of the four look styles of a project: cursor, key-press chips, framing
// and watermark. The styles are copied whole, never looked into. `make` normalises the name,
// `updatedAt` and the author; aggregate construction, field writes and JSON reading store values
// unchanged.
struct BrandKitPreset {
  using Time = std::chrono::system_clock::time_point;

  Uuid id;
  std::string name;  // never blank when built by `make`
  CursorStyle cursorStyle;
  TypingStyle typingStyle;
  FramingStyle framingStyle;
  WatermarkStyle watermarkStyle;
  Time createdAt;
  Time updatedAt;      // not before `createdAt` when built by `make`
  std::string author;  // "system" for the built-in kit, "local" when none was given

  // The fields of a kit, with the name and the author borrowed until `make` returns.
  struct Fields {
    Uuid id;
    std::string_view name;
    CursorStyle cursorStyle;
    TypingStyle typingStyle;
    FramingStyle framingStyle;
    WatermarkStyle watermarkStyle;
    Time createdAt;
    Time updatedAt;
    std::string_view author;
  };

  // Stores `id`, the styles and `createdAt` as given; the name through `normalizedName`;
  // `updatedAt` raised to `createdAt` when earlier; "local" for an author that is blank, any
  // other author exactly as given (blanks at the ends included). The styles are not clamped.
  static BrandKitPreset make(Fields fields);

  // The name without white space and line breaks at either end; "Untitled Brand Kit" when
  // nothing is left. Never empty.
  static std::string normalizedName(std::string_view name);

  // A new kit (random id, both dates `now`) holding the timeline's cursor, typing, framing and
  // watermark styles; nothing else of the timeline is read.
  static BrandKitPreset from(const TimelineModel& timeline, std::string_view name, std::string_view author, Time now);

  // The built-in kit "Default" by "system" with a random id and both dates `now`. Its typing
  // style is its own, not that of a new project.
  static BrandKitPreset defaultKit(Time now);

  // Replaces the timeline's four styles whole with this kit's, unclamped; nothing else changes.
  void applying(TimelineModel& timeline) const;

  friend bool operator==(const BrandKitPreset&, const BrandKitPreset&) = default;

  // Strict: all nine keys required, values taken as stored (no name, date or author rule).
  // Dates are ISO 8601 text with whole seconds, in UTC or with an offset; missing keys inside a
  // style are the style's own reader's affair.
  static BrandKitPreset fromJson(const JsonNode& node);
};

// All nine keys: the id as upper-case text, the dates as ISO 8601 in UTC with whole seconds (a
// fraction is dropped).
void to_json(Json& json, const BrandKitPreset& preset);

}  // namespace zividadaz

template <>
struct std::hash<zividadaz::BrandKitPreset> {
  std::size_t operator()(const zividadaz::BrandKitPreset& preset) const noexcept;
};
