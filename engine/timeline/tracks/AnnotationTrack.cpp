#include "engine/timeline/tracks/AnnotationTrack.h"

#include <algorithm>
#include <cmath>

#include "engine/support/values/Hasher.h"
#include "engine/support/values/Numeric.h"
#include "engine/support/text/TextTrimming.h"
#include "engine/timeline/tracks/ClipTimeRange.h"
#include "engine/timeline/tracks/RegionOrder.h"

namespace zividadaz {

AnnotationRegion AnnotationRegion::make(Fields fields) {
  const ClipTimeRange range = ClipTimeRange::make({.startTime = fields.startTime, .endTime = fields.endTime});
  std::optional<std::string> trimmedPath;
  if (fields.imagePath) {
    std::string trimmed = trimmingWhitespaceAndNewlines(*fields.imagePath);
    if (!trimmed.empty()) trimmedPath = std::move(trimmed);
  }
  const auto coordinate = [](double value) { return clampValue(finiteOr(value, 0.35), 0, 0.95); };
  const Size2D size = fields.size;
  return {
      .id = fields.id,
      .startTime = range.startTime,
      .endTime = range.endTime,
      .type = fields.type,
      .content = std::move(fields.content),
      .imagePath = std::move(trimmedPath),
      .position = {coordinate(fields.position.x), coordinate(fields.position.y)},
      .size = {clampValue(finiteOr(size.width, 0.3), 0.05, 1), clampValue(finiteOr(size.height, 0.2), 0.05, 1)},
      .style = std::move(fields.style),
      .zIndex = std::max(fields.zIndex, std::int64_t{0}),
      .figure = fields.figure,
  };
}

AnnotationRegion AnnotationRegion::fromJson(const JsonNode& node) {
  return {
      .id = node.required<Uuid>("id"),
      .startTime = node.required<double>("startTime"),
      .endTime = node.required<double>("endTime"),
      .type = node.required<AnnotationType>("type"),
      .content = node.required<std::string>("content"),
      .imagePath = node.optional<std::string>("imagePath"),
      .position = node.required<Vec2>("position"),
      .size = node.required<Size2D>("size"),
      .style = node.required<AnnotationStyle>("style"),
      .zIndex = node.required<std::int64_t>("zIndex"),
      .figure = node.optional<AnnotationFigureData>("figure"),
  };
}

AnnotationTrack AnnotationTrack::make(std::vector<AnnotationRegion> regions) {
  std::stable_sort(regions.begin(), regions.end(), [](const AnnotationRegion& a, const AnnotationRegion& b) {
    if (a.zIndex != b.zIndex) return a.zIndex < b.zIndex;
    return startThenIdBefore(a, b);
  });
  return {std::move(regions)};
}

AnnotationTrack AnnotationTrack::fromJson(const JsonNode& node) {
  return {node.required<std::vector<AnnotationRegion>>("regions")};
}

void to_json(Json& json, const AnnotationRegion& region) {
  json = Json{
      {"id", region.id},     {"startTime", region.startTime}, {"endTime", region.endTime},
      {"type", region.type}, {"content", region.content},     {"position", region.position},
      {"size", region.size}, {"style", region.style},         {"zIndex", region.zIndex},
  };
  if (region.imagePath) json["imagePath"] = *region.imagePath;
  if (region.figure) json["figure"] = *region.figure;
}

void to_json(Json& json, const AnnotationTrack& track) { json = Json{{"regions", track.regions}}; }

}  // namespace zividadaz

std::size_t std::hash<zividadaz::AnnotationRegion>::operator()(const zividadaz::AnnotationRegion& r) const noexcept {
  zividadaz::Hasher hasher;
  hasher.addHashable(r.id)
      .add(r.startTime)
      .add(r.endTime)
      .add(zividadaz::rawValue(r.type))
      .add(r.content)
      .add(r.imagePath.has_value());
  if (r.imagePath) hasher.add(*r.imagePath);
  hasher.addHashable(r.position).addHashable(r.size).addHashable(r.style).add(r.zIndex).add(r.figure.has_value());
  if (r.figure) hasher.addHashable(*r.figure);
  return hasher.value();
}

std::size_t std::hash<zividadaz::AnnotationTrack>::operator()(const zividadaz::AnnotationTrack& track) const noexcept {
  zividadaz::Hasher hasher;
  hasher.add(static_cast<std::uint64_t>(track.regions.size()));
  for (const auto& region : track.regions) hasher.addHashable(region);
  return hasher.value();
}
