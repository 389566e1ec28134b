#include "engine/timeline/tracks/PlaybackSpeed.h"

#include <string>

#include "engine/support/text/TextFormat.h"

namespace zividadaz {

PlaybackSpeed readPlaybackSpeed(const JsonNode& node) {
  const double raw = node.number();
  if (const auto speed = playbackSpeedFromRaw(raw)) return *speed;
  node.failDataCorrupted("Cannot initialize PlaybackSpeed from invalid Double value " + formatShortest(raw));
}

void to_json(Json& json, PlaybackSpeed speed) { json = rawValue(speed); }

}  // namespace zividadaz
