#include "engine/timeline/styles/CursorStyle.h"

#include "engine/support/values/Hasher.h"

namespace zividadaz {

namespace {

// The clamps of `make`, shared with the tolerant reader.
CursorStyle clamped(CursorStyle s) {
  s.sizeMultiplier = CursorStyle::kSizeMultiplierRange.clamp(s.sizeMultiplier);
  // The larger of the value and 0.2, written so that a NaN also becomes 0.2.
  s.idleHideAfterSeconds =
      s.idleHideAfterSeconds >= CursorStyle::kLeastIdleHideAfterSeconds ? s.idleHideAfterSeconds
                                                                       : CursorStyle::kLeastIdleHideAfterSeconds;
  s.shakeReduction = CursorStyle::kShakeReductionRange.clamp(s.shakeReduction);
  s.glyphStabilizationSeconds = CursorStyle::kGlyphStabilizationSecondsRange.clamp(s.glyphStabilizationSeconds);
  s.endLoopDurationSeconds = CursorStyle::kEndLoopDurationSecondsRange.clamp(s.endLoopDurationSeconds);
  s.clickHighlightDurationSeconds = CursorStyle::kClickHighlightDurationSecondsRange.clamp(s.clickHighlightDurationSeconds);
  s.clickHighlightIntensity = CursorStyle::kClickHighlightIntensityRange.clamp(s.clickHighlightIntensity);
  s.trailLengthSeconds = CursorStyle::kTrailLengthSecondsRange.clamp(s.trailLengthSeconds);
  s.trailIntensity = CursorStyle::kTrailIntensityRange.clamp(s.trailIntensity);
  s.idleFadeDurationSeconds = CursorStyle::kIdleFadeDurationSecondsRange.clamp(s.idleFadeDurationSeconds);
  return s;
}

}  // namespace

CursorStyle CursorStyle::make(CursorStyle fields) { return clamped(fields); }

CursorStyle CursorStyle::fromJson(const JsonNode& node) {
  const CursorStyle d = readDefaults();
  // Braced initialisation reads the keys in field order, so the first bad key is the one reported.
  return clamped({
      .sizeMultiplier = node.valueOr("sizeMultiplier", d.sizeMultiplier),
      .smoothing = node.valueOr("smoothing", d.smoothing),
      .hideWhenIdle = node.valueOr("hideWhenIdle", d.hideWhenIdle),
      .clickHighlightStyle = node.valueOr("clickHighlightStyle", d.clickHighlightStyle),
      .idleHideAfterSeconds = node.valueOr("idleHideAfterSeconds", d.idleHideAfterSeconds),
      .bodyStyle = node.valueOr("bodyStyle", d.bodyStyle),
      .shakeReduction = node.valueOr("shakeReduction", d.shakeReduction),
      .glyphStabilizationSeconds = node.valueOr("glyphStabilizationSeconds", d.glyphStabilizationSeconds),
      .endBehavior = node.valueOr("endBehavior", d.endBehavior),
      .endLoopDurationSeconds = node.valueOr("endLoopDurationSeconds", d.endLoopDurationSeconds),
      .hideDuringZoomSegments = node.valueOr("hideDuringZoomSegments", d.hideDuringZoomSegments),
      .glyphSelectionMode = node.valueOr("glyphSelectionMode", d.glyphSelectionMode),
      .selectedGlyph = node.valueOr("selectedGlyph", d.selectedGlyph),
      .clickHighlightDurationSeconds = node.valueOr("clickHighlightDurationSeconds", d.clickHighlightDurationSeconds),
      .clickHighlightIntensity = node.valueOr("clickHighlightIntensity", d.clickHighlightIntensity),
      .trailStyle = node.valueOr("trailStyle", d.trailStyle),
      .trailLengthSeconds = node.valueOr("trailLengthSeconds", d.trailLengthSeconds),
      .trailIntensity = node.valueOr("trailIntensity", d.trailIntensity),
      .idleFadeDurationSeconds = node.valueOr("idleFadeDurationSeconds", d.idleFadeDurationSeconds),
  });
}

CursorTrack CursorTrack::fromJson(const JsonNode& node) { return {node.required<CursorStyle>("style")}; }

void to_json(Json& json, const CursorStyle& style) {
  json = Json{
      {"sizeMultiplier", style.sizeMultiplier},
      {"smoothing", style.smoothing},
      {"hideWhenIdle", style.hideWhenIdle},
      {"clickHighlightStyle", style.clickHighlightStyle},
      {"idleHideAfterSeconds", style.idleHideAfterSeconds},
      {"bodyStyle", style.bodyStyle},
      {"shakeReduction", style.shakeReduction},
      {"glyphStabilizationSeconds", style.glyphStabilizationSeconds},
      {"endBehavior", style.endBehavior},
      {"endLoopDurationSeconds", style.endLoopDurationSeconds},
      {"hideDuringZoomSegments", style.hideDuringZoomSegments},
      {"glyphSelectionMode", style.glyphSelectionMode},
      {"selectedGlyph", style.selectedGlyph},
      {"clickHighlightDurationSeconds", style.clickHighlightDurationSeconds},
      {"clickHighlightIntensity", style.clickHighlightIntensity},
      {"trailStyle", style.trailStyle},
      {"trailLengthSeconds", style.trailLengthSeconds},
      {"trailIntensity", style.trailIntensity},
      {"idleFadeDurationSeconds", style.idleFadeDurationSeconds},
  };
}

void to_json(Json& json, const CursorTrack& track) { json = Json{{"style", track.style}}; }

}  // namespace zividadaz

std::size_t std::hash<zividadaz::CursorStyle>::operator()(const zividadaz::CursorStyle& s) const noexcept {
  using zividadaz::rawValue;
  return zividadaz::Hasher()
      .add(s.sizeMultiplier)
      .add(rawValue(s.smoothing))
      .add(s.hideWhenIdle)
      .add(rawValue(s.clickHighlightStyle))
      .add(s.idleHideAfterSeconds)
      .add(rawValue(s.bodyStyle))
      .add(s.shakeReduction)
      .add(s.glyphStabilizationSeconds)
      .add(rawValue(s.endBehavior))
      .add(s.endLoopDurationSeconds)
      .add(s.hideDuringZoomSegments)
      .add(rawValue(s.glyphSelectionMode))
      .add(rawValue(s.selectedGlyph))
      .add(s.clickHighlightDurationSeconds)
      .add(s.clickHighlightIntensity)
      .add(rawValue(s.trailStyle))
      .add(s.trailLengthSeconds)
      .add(s.trailIntensity)
      .add(s.idleFadeDurationSeconds)
      .value();
}
