#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "app/recorder/stores/RecordingLauncherAreaSelection.h"
#include "app/recorder/stores/RecordingLauncherCaptureMode.h"
#include "engine/support/storage/JsonReader.h"
#include "engine/support/storage/JsonWriter.h"

namespace zividadaz::app {

// One complete launcher setup: what to record and with which switches. Stored as given; nothing
// here clamps or reorders.
struct RecordingLauncherSetup {
  RecordingLauncherCaptureMode captureMode = RecordingLauncherCaptureMode::source;
  std::optional<std::string> selectedSourceID;
  std::optional<RecordingLauncherAreaSelection> selectedArea;
  bool includeSystemAudio = false;
  bool includeMicrophone = false;
  bool includeCamera = false;
  std::vector<std::string> excludedApplicationBundleIDs;
  std::string speakerNotes;
  bool showsTeleprompter = false;

  friend bool operator==(const RecordingLauncherSetup&, const RecordingLauncherSetup&) = default;

  static RecordingLauncherSetup fromJson(const JsonNode& node);
};

// Absent optionals are left out, never written as null.
void to_json(Json& json, const RecordingLauncherSetup& setup);

// Launcher dates: RFC 3339 in UTC to the whole second ("2025-01-31T09:05:00Z"); a text that does
// not read as one fails with a data-corrupted error.
std::chrono::system_clock::time_point readLauncherDate(const JsonNode& node, std::string_view key);
std::string launcherDateText(std::chrono::system_clock::time_point date);

}  // namespace zividadaz::app
