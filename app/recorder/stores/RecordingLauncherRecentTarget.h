#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "app/recorder/stores/RecordingLauncherAreaSelection.h"
#include "app/recorder/stores/RecordingLauncherCaptureMode.h"
#include "app/recorder/stores/RecordingLauncherSetup.h"

namespace zividadaz::app {

// A recently recorded source (`sourceID` set, `id` the source's id) or area (`areaSelection`
// set, `id` its stable identifier).
struct RecordingLauncherRecentTarget {
  std::string id;
  std::string title;
  std::string subtitle;
  RecordingLauncherCaptureMode captureMode = RecordingLauncherCaptureMode::source;
  std::optional<std::string> sourceID;
  std::optional<RecordingLauncherAreaSelection> areaSelection;
  std::chrono::system_clock::time_point lastUsedAt;

  friend bool operator==(const RecordingLauncherRecentTarget&, const RecordingLauncherRecentTarget&) = default;

  static RecordingLauncherRecentTarget fromJson(const JsonNode& node);
};

void to_json(Json& json, const RecordingLauncherRecentTarget& target);

}  // namespace zividadaz::app
