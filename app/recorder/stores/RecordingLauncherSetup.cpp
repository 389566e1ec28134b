#include "app/recorder/stores/RecordingLauncherSetup.h"

#include "engine/support/text/TextFormat.h"

namespace zividadaz::app {

RecordingLauncherSetup RecordingLauncherSetup::fromJson(const JsonNode& node) {
  node.requireObject();
  RecordingLauncherSetup setup;
  setup.captureMode = node.required<RecordingLauncherCaptureMode>("captureMode");
  setup.selectedSourceID = node.optional<std::string>("selectedSourceID");
  setup.selectedArea = node.optional<RecordingLauncherAreaSelection>("selectedArea");
  setup.includeSystemAudio = node.required<bool>("includeSystemAudio");
  setup.includeMicrophone = node.required<bool>("includeMicrophone");
  setup.includeCamera = node.required<bool>("includeCamera");
  setup.excludedApplicationBundleIDs = node.required<std::vector<std::string>>("excludedApplicationBundleIDs");
  setup.speakerNotes = node.required<std::string>("speakerNotes");
  setup.showsTeleprompter = node.required<bool>("showsTeleprompter");
  return setup;
}

void to_json(Json& json, const RecordingLauncherSetup& setup) {
  json = Json::object();
  json["captureMode"] = std::string(rawValue(setup.captureMode));
  if (setup.selectedSourceID) json["selectedSourceID"] = *setup.selectedSourceID;
  if (setup.selectedArea) json["selectedArea"] = *setup.selectedArea;
  json["includeSystemAudio"] = setup.includeSystemAudio;
  json["includeMicrophone"] = setup.includeMicrophone;
  json["includeCamera"] = setup.includeCamera;
  json["excludedApplicationBundleIDs"] = setup.excludedApplicationBundleIDs;
  json["speakerNotes"] = setup.speakerNotes;
  json["showsTeleprompter"] = setup.showsTeleprompter;
}

std::chrono::system_clock::time_point readLauncherDate(const JsonNode& node, std::string_view key) {
  const JsonNode date = node.child(key);
  const std::optional<std::chrono::system_clock::time_point> parsed = parseIso8601(date.stringView());
  if (!parsed) date.failDataCorrupted("Expected date string to be ISO8601-formatted.");
  return *parsed;
}

std::string launcherDateText(std::chrono::system_clock::time_point date) { return formatIso8601(date); }

}  // namespace zividadaz::app
