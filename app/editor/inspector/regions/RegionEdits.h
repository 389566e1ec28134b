#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/editor/session/EditorSessionModel.h"

namespace zividadaz::app {

// The region modules' edits over the session's edit road: speed regions, zoom segments,
// annotations and extra audio. Each changes the session in one undoable step and refreshes; an
// id no region has changes nothing but the refresh. Main thread.
class RegionEdits {
 public:
  explicit RegionEdits(EditorSessionModel& road) : road_(road) {}

  void addSpeedRegion(double startTime, double endTime, PlaybackSpeed speed);
  void setSpeedRegionBounds(const Uuid& regionID, std::optional<double> start, std::optional<double> end);
  void setSpeedRegionSpeed(const Uuid& regionID, PlaybackSpeed speed);
  void deleteSpeedRegion(const Uuid& regionID);

  void setZoomSegmentTransitionStyle(const Uuid& segmentID, ZoomTransitionStyle style);
  void setZoomSegmentEnabled(const Uuid& segmentID, bool enabled);
  void updateZoomSegmentBounds(const Uuid& segmentID, std::optional<double> start, std::optional<double> end);
  // Unknown ids do nothing at all, not even a refresh.
  void setZoomSegmentStartToPlayhead(const Uuid& segmentID);
  void setZoomSegmentEndToPlayhead(const Uuid& segmentID);
  void setZoomSegmentMode(const Uuid& segmentID, ZoomMode mode);
  void deleteZoomSegment(const Uuid& segmentID);
  // The automatic zooms on the recording's clicks (`EditorSession::addAutomaticZooms`), none past
  // the movie's end once it is known; a refresh also when nothing is added.
  void generateAutoZooms();

  // A new region goes on top of the others, in the default call-out look.
  void addAnnotation(AnnotationType type, double startTime, double endTime, std::string content);
  void updateAnnotation(const AnnotationRegion& region);
  void deleteAnnotation(const Uuid& id);
  void addExtraAudioRegion(std::string_view filePath, double startTime, double endTime, double volume);
  void updateExtraAudioRegion(const ExtraAudioRegion& region);
  void deleteExtraAudioRegion(const Uuid& id);

 private:
  EditorSessionModel& road_;
};

}  // namespace zividadaz::app
