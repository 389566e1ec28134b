#include "engine/planning/CursorFrameState.h"

#include <cstdint>
#include <utility>

#include "engine/planning/CursorGlyph.h"
#include "engine/support/values/Hasher.h"
#include "engine/support/values/Numeric.h"

namespace zividadaz {

CursorFrameState CursorFrameState::make(Fields fields) {
  return {
      .position = fields.position,
      .visible = fields.visible,
      .opacity = clampValue(fields.opacity, 0, 1),
      .sizeMultiplier = fields.sizeMultiplier,
      .highlight = fields.highlight,
      .highlightProgress = clampValue(fields.highlightProgress, 0, 1),
      .highlightIntensity = clampValue(fields.highlightIntensity, 0, 1),
      .highlightPosition = fields.highlightPosition.value_or(fields.position),
      .glyph = fields.glyph,
      .appearance = std::move(fields.appearance),
      .bodyStyle = fields.bodyStyle,
      .bodyVisible = fields.bodyVisible,
      .trailPoints = std::move(fields.trailPoints),
      .trailOpacities = std::move(fields.trailOpacities),
  };
}

CursorFrameState CursorFrameState::fromJson(const JsonNode& node) {
  // One statement per key, so the first bad key in field order is the one reported.
  CursorFrameState state;
  state.position = node.required<Vec2>("position");
  state.visible = node.required<bool>("visible");
  state.opacity = node.required<double>("opacity");
  state.sizeMultiplier = node.required<double>("sizeMultiplier");
  state.highlight = node.required<ClickHighlightStyle>("highlight");
  state.highlightProgress = node.required<double>("highlightProgress");
  state.highlightIntensity = node.required<double>("highlightIntensity");
  state.highlightPosition = node.required<Vec2>("highlightPosition");
  state.glyph = node.required<CursorGlyphKind>("glyph");
  state.appearance = node.optional<CursorAppearance>("appearance");
  state.bodyStyle = node.required<CursorBodyStyle>("bodyStyle");
  state.bodyVisible = node.required<bool>("bodyVisible");
  state.trailPoints = node.required<std::vector<Vec2>>("trailPoints");
  state.trailOpacities = node.required<std::vector<double>>("trailOpacities");
  return state;
}

void to_json(Json& json, const CursorFrameState& state) {
  json = Json{
      {"position", state.position},
      {"visible", state.visible},
      {"opacity", state.opacity},
      {"sizeMultiplier", state.sizeMultiplier},
      {"highlight", state.highlight},
      {"highlightProgress", state.highlightProgress},
      {"highlightIntensity", state.highlightIntensity},
      {"highlightPosition", state.highlightPosition},
      {"glyph", state.glyph},
      {"bodyStyle", state.bodyStyle},
      {"bodyVisible", state.bodyVisible},
      {"trailPoints", state.trailPoints},
      {"trailOpacities", state.trailOpacities},
  };
  if (state.appearance) json["appearance"] = *state.appearance;
}

}  // namespace zividadaz

std::size_t std::hash<zividadaz::CursorFrameState>::operator()(
    const zividadaz::CursorFrameState& state) const noexcept {
  zividadaz::Hasher hasher;
  hasher.addHashable(state.position)
      .add(state.visible)
      .add(state.opacity)
      .add(state.sizeMultiplier)
      .add(zividadaz::rawValue(state.highlight))
      .add(state.highlightProgress)
      .add(state.highlightIntensity)
      .addHashable(state.highlightPosition)
      .addHashable(state.glyph)
      .add(state.appearance.has_value());
  if (state.appearance) hasher.addHashable(*state.appearance);
  hasher.add(zividadaz::rawValue(state.bodyStyle)).add(state.bodyVisible);
  hasher.add(static_cast<std::uint64_t>(state.trailPoints.size()));
  for (const auto& point : state.trailPoints) hasher.addHashable(point);
  hasher.add(static_cast<std::uint64_t>(state.trailOpacities.size()));
  for (const double opacity : state.trailOpacities) hasher.add(opacity);
  return hasher.value();
}
