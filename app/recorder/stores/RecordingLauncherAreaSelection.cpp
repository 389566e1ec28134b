#include "app/recorder/stores/RecordingLauncherAreaSelection.h"

#include <cmath>
#include <limits>

namespace zividadaz::app {

namespace {

// 2^63: the first double beyond the signed 64-bit range.
constexpr double kInt64Limit = 9223372036854775808.0;

// Only areas built in memory reach here unreadable, since the reader refuses them; their texts
// saturate rather than overflow.
std::string coordinateText(double value) {
  if (const std::optional<std::int64_t> rounded = roundedAreaCoordinate(value)) return std::to_string(*rounded);
  if (std::isnan(value)) return "0";
  return std::to_string(value < 0 ? std::numeric_limits<std::int64_t>::min()
                                  : std::numeric_limits<std::int64_t>::max());
}

}  // namespace

std::optional<std::int64_t> roundedAreaCoordinate(double value) {
  const double rounded = std::round(value);
  if (!std::isfinite(rounded) || rounded < -kInt64Limit || rounded >= kInt64Limit) return std::nullopt;
  return static_cast<std::int64_t>(rounded);
}

std::string RecordingLauncherAreaSelection::subtitle() const {
  const Rect2D area = rect.standardized();
  return coordinateText(area.width) + " x " + coordinateText(area.height);
}

std::string RecordingLauncherAreaSelection::stableIdentifier() const {
  const Rect2D area = rect.standardized();
  return "area:" + displayID + ":" + coordinateText(area.x) + "x" + coordinateText(area.y) + "x" +
         coordinateText(area.width) + "x" + coordinateText(area.height);
}

RecordingLauncherAreaSelection RecordingLauncherAreaSelection::fromJson(const JsonNode& node) {
  RecordingLauncherAreaSelection area{node.required<std::string>("displayID"),
                                      node.required<std::string>("displayName"), node.required<Rect2D>("rect")};
  const Rect2D standardized = area.rect.standardized();
  for (const double value : {standardized.x, standardized.y, standardized.width, standardized.height}) {
    if (!roundedAreaCoordinate(value)) node.child("rect").failDataCorrupted("The area does not fit 64-bit points.");
  }
  return area;
}

void to_json(Json& json, const RecordingLauncherAreaSelection& area) {
  json = Json::object();
  json["displayID"] = area.displayID;
  json["displayName"] = area.displayName;
  json["rect"] = area.rect;
}

}  // namespace zividadaz::app
