#include "app/recorder/stores/RecordingLauncherSnapshot.h"

#include <utility>

#include "engine/support/text/NameCollator.h"
#include "engine/support/values/StableSort.h"

namespace zividadaz::app {

RecordingLauncherSnapshot RecordingLauncherSnapshot::make(std::vector<RecordingLauncherPreset> presets,
                                                          std::vector<RecordingLauncherRecentTarget> recentTargets,
                                                          std::optional<RecordingLauncherSetup> lastUsedSetup) {
  const NameCollator collator;
  sortStably(presets, [&](const RecordingLauncherPreset& a, const RecordingLauncherPreset& b) {
    if (a.updatedAt != b.updatedAt) return a.updatedAt > b.updatedAt;
    return collator.ascending(a.name, b.name);
  });
  sortStably(recentTargets, [&](const RecordingLauncherRecentTarget& a, const RecordingLauncherRecentTarget& b) {
    if (a.lastUsedAt != b.lastUsedAt) return a.lastUsedAt > b.lastUsedAt;
    return collator.ascending(a.title, b.title);
  });
  return {std::move(presets), std::move(recentTargets), std::move(lastUsedSetup)};
}

RecordingLauncherSnapshot RecordingLauncherSnapshot::empty() { return make({}, {}, std::nullopt); }

RecordingLauncherSnapshot RecordingLauncherSnapshot::fromJson(const JsonNode& node) {
  node.requireObject();
  return {node.required<std::vector<RecordingLauncherPreset>>("presets"),
          node.required<std::vector<RecordingLauncherRecentTarget>>("recentTargets"),
          node.optional<RecordingLauncherSetup>("lastUsedSetup")};
}

std::string RecordingLauncherSnapshot::documentText() const { return writeJsonText(Json(*this)); }

RecordingLauncherSnapshot RecordingLauncherSnapshot::fromDocumentText(std::string_view text) {
  const Json json = parseJsonText(text);
  return fromJson(JsonNode(json));
}

void to_json(Json& json, const RecordingLauncherSnapshot& snapshot) {
  json = Json::object();
  if (snapshot.lastUsedSetup) json["lastUsedSetup"] = *snapshot.lastUsedSetup;
  json["presets"] = snapshot.presets;
  json["recentTargets"] = snapshot.recentTargets;
}

}  // namespace zividadaz::app
