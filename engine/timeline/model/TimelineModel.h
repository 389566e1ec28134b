#pragma once

#include <cstddef>
#include <functional>
#include <optional>

#include "engine/support/storage/JsonReader.h"
#include "engine/support/storage/JsonWriter.h"
#include "engine/timeline/tracks/AnnotationTrack.h"
#include "engine/timeline/model/AudioMixState.h"
#include "engine/timeline/styles/CameraPiPStyle.h"
#include "engine/timeline/tracks/ClipTimeRange.h"
#include "engine/timeline/styles/CropRegion.h"
#include "engine/timeline/styles/CursorStyle.h"
#include "engine/timeline/tracks/ExtraAudioTrack.h"
#include "engine/timeline/styles/FramingStyle.h"
#include "engine/timeline/styles/MotionBlurStyle.h"
#include "engine/timeline/tracks/SpeedTrack.h"
#include "engine/timeline/tracks/TypingTrack.h"
#include "engine/timeline/tracks/VideoTrack.h"
#include "engine/timeline/styles/WatermarkStyle.h"
#include "engine/timeline/tracks/ZoomTrack.h"

namespace zividadaz {

// The whole edit state of one project: the "timeline" object of the edits document. A plain
// value: nothing is clamped, sorted or checked at this level; each member keeps the rules of
// its own type. A default-built timeline is the one the reader gives for `{}` (not the one a new
// recording starts with: see `PremiumDefaults`).
struct TimelineModel {
  VideoTrack videoTrack;
  std::optional<ClipTimeRange> trimRange;  // absent: no trim
  CropTrack cropTrack;
  SpeedTrack speedTrack;
  ZoomTrack zoomTrack;
  CursorTrack cursorTrack{CursorStyle::readDefaults()};
  FramingTrack framingTrack{FramingStyle::defaultStyle()};
  WatermarkTrack watermarkTrack{WatermarkStyle::defaultStyle()};
  CameraPiPTrack cameraPiPTrack{CameraPiPStyle::readDefaults()};
  MotionBlurStyle motionBlurStyle = MotionBlurStyle::defaultStyle();
  TypingTrack typingTrack{TypingStyle::readDefaults()};
  AnnotationTrack annotationTrack;
  ExtraAudioTrack extraAudioTrack;
  AudioMixState audioMix;

  friend bool operator==(const TimelineModel&, const TimelineModel&) = default;

  // Tolerant at the top level: each of the fourteen keys may be missing or null and then takes
  // the default member's value; a present key is read by its type's own reader, and the first
  // failure fails the whole timeline with that reader's error and key path.
  static TimelineModel fromJson(const JsonNode& node);
};

// All fourteen keys, except "trimRange" when there is no trim.
void to_json(Json& json, const TimelineModel& timeline);

}  // namespace zividadaz

template <>
struct std::hash<zividadaz::TimelineModel> {
  std::size_t operator()(const zividadaz::TimelineModel& timeline) const noexcept;
};
