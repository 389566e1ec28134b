#include "engine/timeline/model/AudioMixState.h"

#include "engine/support/values/Hasher.h"
#include "engine/support/values/Numeric.h"

namespace zividadaz {

AudioTrackStyle AudioTrackStyle::make(AudioTrackStyle fields) {
  fields.gainDB = clampValue(fields.gainDB, -24, 24);
  fields.fadeInSeconds = clampValue(fields.fadeInSeconds, 0, 10);
  fields.fadeOutSeconds = clampValue(fields.fadeOutSeconds, 0, 10);
  return fields;
}

AudioTrackStyle AudioTrackStyle::fromJson(const JsonNode& node) {
  return {node.required<double>("gainDB"), node.required<bool>("muted"), node.required<double>("fadeInSeconds"),
          node.required<double>("fadeOutSeconds"), node.required<NoiseReductionLevel>("noiseReductionLevel")};
}

AudioTrackStyle AudioMixState::style(AudioTrackRole role) const {
  const auto found = trackStyles.find(role);
  return found == trackStyles.end() ? AudioTrackStyle::neutral() : found->second;
}

AudioMixState AudioMixState::fromJson(const JsonNode& node) {
  const JsonNode pairs = node.child("trackStyles");
  const std::size_t count = pairs.size();
  if (count % 2 != 0) {
    pairs.failDataCorrupted("Expected collection of key-value pairs; encountered odd-length array instead.");
  }
  AudioMixState mix;
  for (std::size_t i = 0; i < count; i += 2) {
    // The role is read before its style, so the first fault in document order is reported.
    const JsonNode key = pairs.element(i);
    const auto role = key.read<AudioTrackRole>();
    const JsonNode value = pairs.element(i + 1);
    mix.trackStyles.insert_or_assign(role, value.read<AudioTrackStyle>());
  }
  return mix;
}

void to_json(Json& json, const AudioTrackStyle& style) {
  json = Json{{"gainDB", style.gainDB},
              {"muted", style.muted},
              {"fadeInSeconds", style.fadeInSeconds},
              {"fadeOutSeconds", style.fadeOutSeconds},
              {"noiseReductionLevel", style.noiseReductionLevel}};
}

void to_json(Json& json, const AudioMixState& mix) {
  Json pairs = Json::array();
  for (const auto& [role, style] : mix.trackStyles) {
    pairs.push_back(role);
    pairs.push_back(style);
  }
  json = Json{{"trackStyles", std::move(pairs)}};
}

}  // namespace zividadaz

std::size_t std::hash<zividadaz::AudioTrackStyle>::operator()(const zividadaz::AudioTrackStyle& s) const noexcept {
  return zividadaz::Hasher()
      .add(s.gainDB)
      .add(s.muted)
      .add(s.fadeInSeconds)
      .add(s.fadeOutSeconds)
      .add(zividadaz::rawValue(s.noiseReductionLevel))
      .value();
}

std::size_t std::hash<zividadaz::AudioMixState>::operator()(const zividadaz::AudioMixState& mix) const noexcept {
  // The map iterates in role order whatever the order of insertion.
  zividadaz::Hasher hasher;
  hasher.add(static_cast<std::uint64_t>(mix.trackStyles.size()));
  for (const auto& [role, style] : mix.trackStyles) {
    hasher.add(zividadaz::rawValue(role)).addHashable(style);
  }
  return hasher.value();
}
