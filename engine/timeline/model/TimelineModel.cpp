#include "engine/timeline/model/TimelineModel.h"

namespace zividadaz {
namespace {

// Reads `key` with its type's reader when present; leaves `target` (its default) otherwise.
template <class T>
void readIfPresent(const JsonNode& node, std::string_view key, T& target) {
  const JsonNode child = node.child(key);
  if (!child.isNullOrMissing()) {
    target = child.read<T>();
  }
}

}  // namespace

TimelineModel TimelineModel::fromJson(const JsonNode& node) {
  node.requireObject();
  TimelineModel timeline;
  // Declaration order, so the first failing key is the one reported.
  readIfPresent(node, "videoTrack", timeline.videoTrack);
  timeline.trimRange = node.optional<ClipTimeRange>("trimRange");
  readIfPresent(node, "cropTrack", timeline.cropTrack);
  readIfPresent(node, "speedTrack", timeline.speedTrack);
  readIfPresent(node, "zoomTrack", timeline.zoomTrack);
  readIfPresent(node, "cursorTrack", timeline.cursorTrack);
  readIfPresent(node, "framingTrack", timeline.framingTrack);
  readIfPresent(node, "watermarkTrack", timeline.watermarkTrack);
  readIfPresent(node, "cameraPiPTrack", timeline.cameraPiPTrack);
  readIfPresent(node, "motionBlurStyle", timeline.motionBlurStyle);
  readIfPresent(node, "typingTrack", timeline.typingTrack);
  readIfPresent(node, "annotationTrack", timeline.annotationTrack);
  readIfPresent(node, "extraAudioTrack", timeline.extraAudioTrack);
  readIfPresent(node, "audioMix", timeline.audioMix);
  return timeline;
}

void to_json(Json& json, const TimelineModel& timeline) {
  json = Json::object();
  json["videoTrack"] = timeline.videoTrack;
  if (timeline.trimRange) {
    json["trimRange"] = *timeline.trimRange;
  }
  json["cropTrack"] = timeline.cropTrack;
  json["speedTrack"] = timeline.speedTrack;
  json["zoomTrack"] = timeline.zoomTrack;
  json["cursorTrack"] = timeline.cursorTrack;
  json["framingTrack"] = timeline.framingTrack;
  json["watermarkTrack"] = timeline.watermarkTrack;
  json["cameraPiPTrack"] = timeline.cameraPiPTrack;
  json["motionBlurStyle"] = timeline.motionBlurStyle;
  json["typingTrack"] = timeline.typingTrack;
  json["annotationTrack"] = timeline.annotationTrack;
  json["extraAudioTrack"] = timeline.extraAudioTrack;
  json["audioMix"] = timeline.audioMix;
}

}  // namespace zividadaz

std::size_t std::hash<zividadaz::TimelineModel>::operator()(const zividadaz::TimelineModel& t) const noexcept {
  zividadaz::Hasher hasher;
  hasher.addHashable(t.videoTrack).add(t.trimRange.has_value());
  if (t.trimRange) hasher.addHashable(*t.trimRange);
  return hasher.addHashable(t.cropTrack)
      .addHashable(t.speedTrack)
      .addHashable(t.zoomTrack)
      .addHashable(t.cursorTrack)
      .addHashable(t.framingTrack)
      .addHashable(t.watermarkTrack)
      .addHashable(t.cameraPiPTrack)
      .addHashable(t.motionBlurStyle)
      .addHashable(t.typingTrack)
      .addHashable(t.annotationTrack)
      .addHashable(t.extraAudioTrack)
      .addHashable(t.audioMix)
      .value();
}
