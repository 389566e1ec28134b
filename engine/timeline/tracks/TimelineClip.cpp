#include "engine/timeline/tracks/TimelineClip.h"

namespace zividadaz {

TimelineClip TimelineClip::make(TimelineClip fields) {
  if (fields.lane < 0) fields.lane = 0;
  return fields;
}

TimelineClip TimelineClip::fromJson(const JsonNode& node) {
  return {
      node.required<Uuid>("id"),
      node.required<std::string>("sourceID"),
      node.required<ClipTimeRange>("sourceRange"),
      node.required<ClipTimeRange>("timelineRange"),
      node.required<std::int64_t>("lane"),
      node.optional<Uuid>("takeGroupID"),
  };
}

void to_json(Json& json, const TimelineClip& clip) {
  json = Json{
      {"id", clip.id},
      {"sourceID", clip.sourceID},
      {"sourceRange", clip.sourceRange},
      {"timelineRange", clip.timelineRange},
      {"lane", clip.lane},
  };
  if (clip.takeGroupID) json["takeGroupID"] = *clip.takeGroupID;
}

}  // namespace zividadaz
