#include "engine/timeline/AnnotationTrack.h"

#include <algorithm>
#include <cmath>

#include "engine/support/Hasher.h"
#include "engine/support/Numeric.h"
#include "engine/support/TextTrimming.h"
#include "engine/timeline/ClipTimeRange.h"
#include "engine/timeline/RegionOrder.h"

namespace zividadaz {

AnnotationRegion AnnotationRegion::make(Uuid id, double startTime, double endTime, AnnotationType type,
                                        std::string content, std::optional<std::string_view> imagePath, Vec2 position,
                                        Size2D size, AnnotationStyle style, std::int64_t zIndex,
                                        std::optional<AnnotationFigureData> figure) {
  const ClipTimeRange range = ClipTimeRange::make(startTime, endTime);
  std::optional<std::string> trimmedPath;
  if (imagePath) {
    std::string trimmed = trimmingWhitespaceAndNewlines(*imagePath);
    if (!trimmed.empty()) trimmedPath = std::move(trimmed);
  }
  const auto coordinate = [](double value) { return clampValue(finiteOr(value, 0.35), 0, 0.95); };
  return {
      .id = id,
      .startTime = range.startTime,
      .endTime = range.endTime,
      .type = type,
      .content = std::move(content),
      .imagePath = std::move(trimmedPath),
      .position = {coordinate(position.x), coordinate(position.y)},
      .size = {clampValue(finiteOr(size.width, 0.3), 0.05, 1), clampValue(finiteOr(size.height, 0.2), 0.05, 1)},
      .style = std::move(style),
      .zIndex = std::max(zIndex, std::int64_t{0}),
      .figure = figure,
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
