#include "engine/timeline/TimelineClip.h"

#include <utility>

namespace zividadaz {

TimelineClip TimelineClip::make(const Uuid& id, std::string sourceID, const ClipTimeRange& sourceRange,
                                const ClipTimeRange& timelineRange, std::int64_t lane,
                                std::optional<Uuid> takeGroupID) {
  return {id, std::move(sourceID), sourceRange, timelineRange, lane < 0 ? 0 : lane, takeGroupID};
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
