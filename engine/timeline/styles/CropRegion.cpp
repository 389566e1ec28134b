#include "engine/timeline/styles/CropRegion.h"

#include <cmath>

#include "engine/support/values/Numeric.h"

namespace zividadaz {
namespace {

constexpr double kMinimumSide = 0.05;
constexpr double kFullFrameTolerance = 0.0001;

}  // namespace

CropRegion CropRegion::make(CropRegion fields) {
  double x = clampValue(finiteOr(fields.x, 0), 0, 1);
  double y = clampValue(finiteOr(fields.y, 0), 0, 1);
  double width = clampValue(finiteOr(fields.width, 1), kMinimumSide, 1);
  double height = clampValue(finiteOr(fields.height, 1), kMinimumSide, 1);
  // Move back inside first; the second step only trims what rounding in 1 - (1 - w) leaves over.
  if (1 - width < x) x = 1 - width;
  if (1 - height < y) y = 1 - height;
  if (1 - x < width) width = 1 - x;
  if (1 - y < height) height = 1 - y;
  return {x, y, width, height};
}

bool CropRegion::isFullFrame() const {
  return std::fabs(x) < kFullFrameTolerance && std::fabs(y) < kFullFrameTolerance &&
         std::fabs(width - 1) < kFullFrameTolerance && std::fabs(height - 1) < kFullFrameTolerance;
}

CropRegion CropRegion::fromJson(const JsonNode& node) {
  return {node.required<double>("x"), node.required<double>("y"), node.required<double>("width"),
          node.required<double>("height")};
}

CropTrack CropTrack::fromJson(const JsonNode& node) { return {node.required<CropRegion>("region")}; }

void to_json(Json& json, const CropRegion& region) {
  json = Json{{"x", region.x}, {"y", region.y}, {"width", region.width}, {"height", region.height}};
}

void to_json(Json& json, const CropTrack& track) { json = Json{{"region", track.region}}; }

}  // namespace zividadaz
