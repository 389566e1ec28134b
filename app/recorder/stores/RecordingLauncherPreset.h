#pragma once

#include <chrono>
#include <string>

#include "app/recorder/stores/RecordingLauncherSetup.h"
#include "engine/support/ids/Uuid.h"

namespace zividadaz::app {

// A named, saved setup.
struct RecordingLauncherPreset {
  Uuid id;
  std::string name;
  RecordingLauncherSetup setup;
  std::chrono::system_clock::time_point updatedAt;

  friend bool operator==(const RecordingLauncherPreset&, const RecordingLauncherPreset&) = default;

  static RecordingLauncherPreset fromJson(const JsonNode& node);
};

void to_json(Json& json, const RecordingLauncherPreset& preset);

}  // namespace zividadaz::app
