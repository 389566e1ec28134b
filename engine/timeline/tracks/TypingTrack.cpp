#include "engine/timeline/tracks/TypingTrack.h"

#include "engine/support/values/Hasher.h"
#include "engine/support/values/Numeric.h"

namespace zividadaz {

TypingStyle TypingStyle::make(Fields fields) {
  const std::int64_t chips =
      fields.maxVisibleChips < 1 ? 1 : (fields.maxVisibleChips >= 16 ? 16 : fields.maxVisibleChips);
  return {
      .enabled = fields.enabled,
      .burstGapSeconds = clampValue(fields.burstGapSeconds, 0.08, 1.2),
      .holdDurationSeconds = clampValue(fields.holdDurationSeconds, 0.1, 3),
      .fadeDurationSeconds = clampValue(fields.fadeDurationSeconds, 0.08, 1.4),
      .keyPopDurationSeconds = clampValue(fields.keyPopDurationSeconds, 0.08, 0.7),
      .maxVisibleChips = static_cast<int>(chips),
  };
}

TypingStyle TypingStyle::fromJson(const JsonNode& node) {
  const TypingStyle d = readDefaults();
  // One statement per key, so the first bad key in field order is the one reported.
  const bool enabled = node.valueOr("enabled", d.enabled);
  const double burstGap = node.valueOr("burstGapSeconds", d.burstGapSeconds);
  const double hold = node.valueOr("holdDurationSeconds", d.holdDurationSeconds);
  const double fade = node.valueOr("fadeDurationSeconds", d.fadeDurationSeconds);
  const double keyPop = node.valueOr("keyPopDurationSeconds", d.keyPopDurationSeconds);
  const auto chips = node.valueOr<std::int64_t>("maxVisibleChips", d.maxVisibleChips);
  return make({.enabled = enabled,
               .burstGapSeconds = burstGap,
               .holdDurationSeconds = hold,
               .fadeDurationSeconds = fade,
               .keyPopDurationSeconds = keyPop,
               .maxVisibleChips = chips});
}

TypingTrack TypingTrack::fromJson(const JsonNode& node) { return {node.required<TypingStyle>("style")}; }

void to_json(Json& json, const TypingStyle& style) {
  json = Json{{"enabled", style.enabled},
              {"burstGapSeconds", style.burstGapSeconds},
              {"holdDurationSeconds", style.holdDurationSeconds},
              {"fadeDurationSeconds", style.fadeDurationSeconds},
              {"keyPopDurationSeconds", style.keyPopDurationSeconds},
              {"maxVisibleChips", style.maxVisibleChips}};
}

void to_json(Json& json, const TypingTrack& track) { json = Json{{"style", track.style}}; }

}  // namespace zividadaz

std::size_t std::hash<zividadaz::TypingStyle>::operator()(const zividadaz::TypingStyle& s) const noexcept {
  return zividadaz::Hasher()
      .add(s.enabled)
      .add(s.burstGapSeconds)
      .add(s.holdDurationSeconds)
      .add(s.fadeDurationSeconds)
      .add(s.keyPopDurationSeconds)
      .add(s.maxVisibleChips)
      .value();
}
