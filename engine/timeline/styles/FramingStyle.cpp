#include "engine/timeline/styles/FramingStyle.h"

#include "engine/support/values/Hasher.h"
#include "engine/support/values/Numeric.h"

namespace zividadaz {
namespace {

// A value that is not at least 0 (negative or NaN) becomes 0.
double atLeastZero(double value) { return value >= 0 ? value : 0; }

}  // namespace

ShadowStyle ShadowStyle::make(ShadowStyle fields) {
  fields.opacity = clampValue(fields.opacity, 0, 1);
  fields.blurRadius = atLeastZero(fields.blurRadius);
  return fields;
}

ShadowStyle ShadowStyle::fromJson(const JsonNode& node) {
  return {node.required<double>("opacity"), node.required<double>("blurRadius"), node.required<double>("offsetX"),
          node.required<double>("offsetY")};
}

FramingStyle FramingStyle::make(FramingStyle fields) {
  fields.padding = atLeastZero(fields.padding);
  fields.cornerRadius = atLeastZero(fields.cornerRadius);
  return fields;
}

FramingStyle FramingStyle::defaultStyle() {
  return make({.padding = 48,
               .cornerRadius = 24,
               .shadow = ShadowStyle::make({.opacity = 0.25, .blurRadius = 32, .offsetX = 0, .offsetY = 10}),
               .background = BackgroundStyle::gradient("#111827", "#334155")});
}

FramingStyle FramingStyle::fromJson(const JsonNode& node) {
  return {node.required<double>("padding"), node.required<double>("cornerRadius"), node.required<ShadowStyle>("shadow"),
          node.required<BackgroundStyle>("background")};
}

FramingTrack FramingTrack::fromJson(const JsonNode& node) { return {node.required<FramingStyle>("style")}; }

void to_json(Json& json, const ShadowStyle& shadow) {
  json = Json{{"opacity", shadow.opacity},
              {"blurRadius", shadow.blurRadius},
              {"offsetX", shadow.offsetX},
              {"offsetY", shadow.offsetY}};
}

void to_json(Json& json, const FramingStyle& style) {
  json = Json{{"padding", style.padding},
              {"cornerRadius", style.cornerRadius},
              {"shadow", style.shadow},
              {"background", style.background}};
}

void to_json(Json& json, const FramingTrack& track) { json = Json{{"style", track.style}}; }

}  // namespace zividadaz

std::size_t std::hash<zividadaz::ShadowStyle>::operator()(const zividadaz::ShadowStyle& s) const noexcept {
  return zividadaz::Hasher().add(s.opacity).add(s.blurRadius).add(s.offsetX).add(s.offsetY).value();
}

std::size_t std::hash<zividadaz::FramingStyle>::operator()(const zividadaz::FramingStyle& s) const noexcept {
  return zividadaz::Hasher().add(s.padding).add(s.cornerRadius).addHashable(s.shadow).addHashable(s.background).value();
}
