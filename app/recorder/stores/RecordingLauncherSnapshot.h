#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/recorder/stores/RecordingLauncherPreset.h"
#include "app/recorder/stores/RecordingLauncherRecentTarget.h"
#include "app/recorder/stores/RecordingLauncherSetup.h"

namespace zividadaz::app {

// The whole persisted launcher state, the document "recording-launcher.json" (no version member,
// no wrapper).
struct RecordingLauncherSnapshot {
  std::vector<RecordingLauncherPreset> presets;
  std::vector<RecordingLauncherRecentTarget> recentTargets;
  std::optional<RecordingLauncherSetup> lastUsedSetup;

  // Orders both lists, stably: the latest `updatedAt` / `lastUsedAt` first, equal times by name /
  // title ascending as the user's language sorts, ignoring case. Removes and limits nothing.
  static RecordingLauncherSnapshot make(std::vector<RecordingLauncherPreset> presets,
                                        std::vector<RecordingLauncherRecentTarget> recentTargets,
                                        std::optional<RecordingLauncherSetup> lastUsedSetup);
  static RecordingLauncherSnapshot empty();

  friend bool operator==(const RecordingLauncherSnapshot&, const RecordingLauncherSnapshot&) = default;

  // Keeps the stored order of both lists. Unknown members are ignored.
  static RecordingLauncherSnapshot fromJson(const JsonNode& node);

  // The document's text: pretty-printed, keys sorted. Throws `JsonEncodeError` for a number that
  // is not finite.
  std::string documentText() const;
  // Throws `JsonDecodeError` for a document that does not read (also one that is no object).
  static RecordingLauncherSnapshot fromDocumentText(std::string_view text);
};

void to_json(Json& json, const RecordingLauncherSnapshot& snapshot);

}  // namespace zividadaz::app
