#include "engine/timeline/styles/WatermarkStyle.h"

#include "engine/support/values/Hasher.h"
#include "engine/support/values/Numeric.h"
#include "engine/support/text/TextTrimming.h"

namespace zividadaz {

WatermarkStyle WatermarkStyle::make(Fields fields) {
  std::optional<std::string> trimmedPath;
  if (fields.imagePath) trimmedPath = trimmingWhitespaceAndNewlines(*fields.imagePath);
  return {
      .enabled = fields.enabled,
      .kind = fields.kind,
      .text = trimmingWhitespaceAndNewlines(fields.text),
      .imagePath = std::move(trimmedPath),
      .opacity = clampValue(fields.opacity, 0, 1),
      .widthFraction = clampValue(fields.widthFraction, 0.08, 0.5),
      .marginFraction = clampValue(fields.marginFraction, 0, 0.2),
      .anchor = fields.anchor,
      .shadowEnabled = fields.shadowEnabled,
  };
}

WatermarkStyle WatermarkStyle::defaultStyle() {
  return make({
      .enabled = false,
      .kind = WatermarkKind::text,
      .text = "Zividadaz",
      .imagePath = std::nullopt,
      .opacity = 0.28,
      .widthFraction = 0.18,
      .marginFraction = 0.035,
      .anchor = WatermarkAnchor::bottomRight,
      .shadowEnabled = true,
  });
}

WatermarkStyle WatermarkStyle::fromJson(const JsonNode& node) {
  return {
      .enabled = node.required<bool>("enabled"),
      .kind = node.required<WatermarkKind>("kind"),
      .text = node.required<std::string>("text"),
      .imagePath = node.optional<std::string>("imagePath"),
      .opacity = node.required<double>("opacity"),
      .widthFraction = node.required<double>("widthFraction"),
      .marginFraction = node.required<double>("marginFraction"),
      .anchor = node.required<WatermarkAnchor>("anchor"),
      .shadowEnabled = node.required<bool>("shadowEnabled"),
  };
}

WatermarkTrack WatermarkTrack::fromJson(const JsonNode& node) { return {node.required<WatermarkStyle>("style")}; }

void to_json(Json& json, const WatermarkStyle& style) {
  json = Json{
      {"enabled", style.enabled},
      {"kind", style.kind},
      {"text", style.text},
      {"opacity", style.opacity},
      {"widthFraction", style.widthFraction},
      {"marginFraction", style.marginFraction},
      {"anchor", style.anchor},
      {"shadowEnabled", style.shadowEnabled},
  };
  if (style.imagePath) json["imagePath"] = *style.imagePath;
}

void to_json(Json& json, const WatermarkTrack& track) { json = Json{{"style", track.style}}; }

}  // namespace zividadaz

std::size_t std::hash<zividadaz::WatermarkStyle>::operator()(const zividadaz::WatermarkStyle& s) const noexcept {
  using zividadaz::rawValue;
  zividadaz::Hasher hasher;
  hasher.add(s.enabled).add(rawValue(s.kind)).add(s.text);
  hasher.add(s.imagePath.has_value());
  if (s.imagePath) hasher.add(*s.imagePath);
  return hasher.add(s.opacity)
      .add(s.widthFraction)
      .add(s.marginFraction)
      .add(rawValue(s.anchor))
      .add(s.shadowEnabled)
      .value();
}
