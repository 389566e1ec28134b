#include "engine/timeline/styles/CameraPiPStyle.h"

#include "engine/support/values/Hasher.h"
#include "engine/support/values/Numeric.h"

namespace zividadaz {

namespace {

// The clamps of `make`, shared with the tolerant reader.
CameraPiPStyle clamped(CameraPiPStyle s) {
  s.widthFraction = clampValue(s.widthFraction, 0.1, 0.45);
  s.marginFraction = clampValue(s.marginFraction, 0.01, 0.2);
  s.cornerRadiusFraction = clampValue(s.cornerRadiusFraction, 0, 0.5);
  s.shadowOpacity = clampValue(s.shadowOpacity, 0, 1);
  s.borderOpacity = clampValue(s.borderOpacity, 0, 1);
  s.borderWidth = clampValue(s.borderWidth, 0, 10);
  s.focusReactionStrength = clampValue(s.focusReactionStrength, 0, 1);
  return s;
}

}  // namespace

CameraPiPStyle CameraPiPStyle::make(CameraPiPStyle fields) { return clamped(fields); }

CameraPiPStyle CameraPiPStyle::fromJson(const JsonNode& node) {
  const CameraPiPStyle d = readDefaults();
  // Braced initialisation reads the keys in field order, so the first bad key is the one reported.
  return clamped({
      .enabled = node.valueOr("enabled", d.enabled),
      .anchor = node.valueOr("anchor", d.anchor),
      .widthFraction = node.valueOr("widthFraction", d.widthFraction),
      .marginFraction = node.valueOr("marginFraction", d.marginFraction),
      .cornerRadiusFraction = node.valueOr("cornerRadiusFraction", d.cornerRadiusFraction),
      .shadowOpacity = node.valueOr("shadowOpacity", d.shadowOpacity),
      .borderOpacity = node.valueOr("borderOpacity", d.borderOpacity),
      .borderWidth = node.valueOr("borderWidth", d.borderWidth),
      .shape = node.valueOr("shape", d.shape),
      .layoutMode = node.valueOr("layoutMode", d.layoutMode),
      .focusReactionStrength = node.valueOr("focusReactionStrength", d.focusReactionStrength),
      .backgroundTreatment = node.valueOr("backgroundTreatment", d.backgroundTreatment),
  });
}

CameraPiPTrack CameraPiPTrack::fromJson(const JsonNode& node) { return {node.required<CameraPiPStyle>("style")}; }

void to_json(Json& json, const CameraPiPStyle& style) {
  json = Json{
      {"enabled", style.enabled},
      {"anchor", style.anchor},
      {"widthFraction", style.widthFraction},
      {"marginFraction", style.marginFraction},
      {"cornerRadiusFraction", style.cornerRadiusFraction},
      {"shadowOpacity", style.shadowOpacity},
      {"borderOpacity", style.borderOpacity},
      {"borderWidth", style.borderWidth},
      {"shape", style.shape},
      {"layoutMode", style.layoutMode},
      {"focusReactionStrength", style.focusReactionStrength},
      {"backgroundTreatment", style.backgroundTreatment},
  };
}

void to_json(Json& json, const CameraPiPTrack& track) { json = Json{{"style", track.style}}; }

}  // namespace zividadaz

std::size_t std::hash<zividadaz::CameraPiPStyle>::operator()(const zividadaz::CameraPiPStyle& s) const noexcept {
  using zividadaz::rawValue;
  return zividadaz::Hasher()
      .add(s.enabled)
      .add(rawValue(s.anchor))
      .add(s.widthFraction)
      .add(s.marginFraction)
      .add(s.cornerRadiusFraction)
      .add(s.shadowOpacity)
      .add(s.borderOpacity)
      .add(s.borderWidth)
      .add(rawValue(s.shape))
      .add(rawValue(s.layoutMode))
      .add(s.focusReactionStrength)
      .add(rawValue(s.backgroundTreatment))
      .value();
}
