#include "engine/timeline/tracks/TakeGroup.h"

namespace zividadaz {

ClipTake ClipTake::fromJson(const JsonNode& node) {
  return {
      node.required<Uuid>("id"),
      node.required<std::string>("sourceID"),
      node.required<ClipTimeRange>("sourceRange"),
      node.required<std::string>("label"),
  };
}

TakeGroup TakeGroup::fromJson(const JsonNode& node) {
  return {
      node.required<Uuid>("id"),
      node.required<Uuid>("clipID"),
      node.required<std::vector<ClipTake>>("takes"),
      node.required<Uuid>("committedTakeID"),
      node.optional<Uuid>("previewTakeID"),
  };
}

void to_json(Json& json, const ClipTake& take) {
  json = Json{
      {"id", take.id},
      {"sourceID", take.sourceID},
      {"sourceRange", take.sourceRange},
      {"label", take.label},
  };
}

void to_json(Json& json, const TakeGroup& group) {
  json = Json{
      {"id", group.id},
      {"clipID", group.clipID},
      {"takes", group.takes},
      {"committedTakeID", group.committedTakeID},
  };
  if (group.previewTakeID) json["previewTakeID"] = *group.previewTakeID;
}

}  // namespace zividadaz
