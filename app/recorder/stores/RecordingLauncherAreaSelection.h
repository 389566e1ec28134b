#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/support/storage/JsonReader.h"
#include "engine/support/storage/JsonWriter.h"
#include "engine/support/values/Rect2D.h"

namespace zividadaz::app {

// One area of one display, as the area overlay returns it. `rect` is in global screen points
// (origin at the bottom-left corner of the primary display, y upwards) and may have a negative
// size; the texts below work on its standardised form.
struct RecordingLauncherAreaSelection {
  std::string displayID;
  std::string displayName;
  Rect2D rect;

  // Rounded width and height: "1280 x 720".
  std::string subtitle() const;
  // "area:<displayID>:<x>x<y>x<width>x<height>", rounded; the id of a recent area target. The
  // display name is not part of it, so a renamed display keeps its areas.
  std::string stableIdentifier() const;

  friend bool operator==(const RecordingLauncherAreaSelection&, const RecordingLauncherAreaSelection&) = default;

  // Fails with a data-corrupted error when a rounded coordinate of the standardised rectangle
  // does not fit 64 bits: such an area has no text.
  static RecordingLauncherAreaSelection fromJson(const JsonNode& node);
};

void to_json(Json& json, const RecordingLauncherAreaSelection& area);

// `value` rounded to the nearest integer, halves away from zero; nullopt when that does not fit a
// signed 64-bit integer (also for a value that is not finite).
std::optional<std::int64_t> roundedAreaCoordinate(double value);

}  // namespace zividadaz::app
