#include "engine/session/EditorSession.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <utility>

#include "engine/session/EditorSessionError.h"
#include "engine/timeline/model/ReframingEngine.h"
#include "engine/timeline/model/TimelineNumberCheck.h"

namespace zividadaz {
namespace {

void requireFinite(double value, std::string_view what) {
  if (!std::isfinite(value)) throw EditorSessionError::nonFiniteInput(what);
}

bool isNormalizedPoint(const Vec2& point) { return point.x >= 0 && point.x <= 1 && point.y >= 0 && point.y <= 1; }

}  // namespace

EditorSession::EditorSession(ProjectPackage package, EventTimeline events, EditsDocument edits,
                             InspectorState inspector, PreviewPerformanceProfile previewPerformance)
    : edits(std::move(edits)),
      inspector(std::move(inspector)),
      previewPerformance(previewPerformance),
      events_(std::make_shared<const EventTimeline>(std::move(events))),
      package_(std::move(package)) {}

void EditorSession::setEvents(EventTimeline events) {
  events_ = std::make_shared<const EventTimeline>(std::move(events));
}

void EditorSession::shareEvents(std::shared_ptr<const EventTimeline> events) {
  events_ = events ? std::move(events) : std::make_shared<const EventTimeline>();
}

EditorSession EditorSession::open(const ProjectPackage& package) {
  // The integrity check refuses a schema other than the current one before anything is read;
  // loading the documents refuses any schema but 1 and 2 once more.
  package.validateIntegrity();
  EventTimeline events = package.loadEvents();
  EditsDocument edits = package.loadEdits();
  return EditorSession(package, std::move(events), std::move(edits),
                       InspectorState{std::string(InspectorState::kOpeningTrack)},
                       PreviewPerformanceProfile{true, true});
}

void EditorSession::edit(const std::function<void(EditsDocument&)>& change) {
  EditsDocument previous = edits;
  try {
    change(edits);
  } catch (...) {
    edits = std::move(previous);
    throw;
  }
  if (!holdsOnlyFiniteNumbers(edits.timeline) && holdsOnlyFiniteNumbers(previous.timeline)) {
    const std::string path = firstNonFiniteNumberPath(edits.timeline).value_or("timeline");
    edits = std::move(previous);
    throw EditorSessionError::nonFiniteTimeline(path);
  }
  recordMutationIfNeeded(std::move(previous));
}

void EditorSession::recordMutationIfNeeded(EditsDocument&& previous) {
  if (previous == edits) return;
  if (isInGesture()) {
    if (gestureRecorded_) return;
    // The limit waits for the gesture's end: a gesture that leaves no step must not cost the
    // oldest one.
    undoStack_.push_back(std::move(previous));
    redoBeforeGesture_ = std::exchange(redoStack_, {});
    gestureRecorded_ = true;
    return;
  }
  undoStack_.push_back(std::move(previous));
  trimUndoStack();
  redoStack_.clear();
}

void EditorSession::trimUndoStack() {
  if (undoStack_.size() > kUndoLimit) undoStack_.erase(undoStack_.begin(), undoStack_.end() - kUndoLimit);
}

void EditorSession::closeGestureStep() {
  if (gestureRecorded_) trimUndoStack();
  gestureRecorded_ = false;
  redoBeforeGesture_.clear();
}

void EditorSession::endGesture() {
  if (gestureDepth_ == 0) return;
  if (--gestureDepth_ > 0) return;
  if (gestureRecorded_ && !undoStack_.empty() && undoStack_.back() == edits) {
    undoStack_.pop_back();
    redoStack_ = std::move(redoBeforeGesture_);
  }
  closeGestureStep();
}

void EditorSession::mutateTimeline(const std::function<void(TimelineModel&)>& change) {
  edit([&](EditsDocument& document) { change(document.timeline); });
}

void EditorSession::setZoomMode(const Uuid& segmentID, ZoomMode mode) {
  edit([&](EditsDocument& document) { document.timeline.zoomTrack.setMode(segmentID, mode); });
}

void EditorSession::disableZoomSegment(const Uuid& segmentID) {
  edit([&](EditsDocument& document) { document.timeline.zoomTrack.setEnabled(segmentID, false); });
}

void EditorSession::deleteZoomSegment(const Uuid& segmentID) {
  edit([&](EditsDocument& document) { document.timeline.zoomTrack.deleteSegment(segmentID); });
}

void EditorSession::splitVideoClip(const Uuid& clipID, double time, double fps) {
  edit([&](EditsDocument& document) { document.timeline.videoTrack.splitClip(clipID, time, fps); });
}

void EditorSession::trimVideoClipIn(const Uuid& clipID, double time, double fps) {
  edit([&](EditsDocument& document) { document.timeline.videoTrack.trimClipIn(clipID, time, fps); });
}

void EditorSession::trimVideoClipOut(const Uuid& clipID, double time, double fps) {
  edit([&](EditsDocument& document) { document.timeline.videoTrack.trimClipOut(clipID, time, fps); });
}

void EditorSession::rippleDeleteVideoClip(const Uuid& clipID, double fps) {
  edit([&](EditsDocument& document) { document.timeline.videoTrack.rippleDelete(clipID, fps); });
}

void EditorSession::previewTake(const Uuid& groupID, const Uuid& takeID) {
  edit([&](EditsDocument& document) { document.timeline.videoTrack.previewTake(groupID, takeID); });
}

void EditorSession::revertPreviewTake(const Uuid& groupID) {
  edit([&](EditsDocument& document) { document.timeline.videoTrack.revertPreviewTake(groupID); });
}

void EditorSession::commitPreviewTake(const Uuid& groupID) {
  edit([&](EditsDocument& document) { document.timeline.videoTrack.commitPreviewTake(groupID); });
}

void EditorSession::setAudioStyle(const AudioTrackStyle& style, AudioTrackRole role) {
  requireFinite(style.gainDB, "audio gain");
  requireFinite(style.fadeInSeconds, "fade-in duration");
  requireFinite(style.fadeOutSeconds, "fade-out duration");
  edit([&](EditsDocument& document) { document.timeline.audioMix.setStyle(style, role); });
}

void EditorSession::setSelectedExportAspect(std::optional<ExportAspectPreset> aspect) {
  edit([&](EditsDocument& document) { document.exportSettings.selectedAspect = aspect; });
}

bool EditorSession::isDuplicateZoom(const ZoomSegment& existing, const ZoomSegment& generated) {
  const bool existingNormalized = isNormalizedPoint(existing.focus);
  if (existingNormalized != isNormalizedPoint(generated.focus)) return false;
  const double overlap =
      std::max(std::min(existing.endTime, generated.endTime) - std::max(existing.startTime, generated.startTime), 0.0);
  const double shorter = std::min(existing.duration(), generated.duration());
  const double centreDistance =
      std::fabs((existing.startTime + existing.endTime) / 2 - (generated.startTime + generated.endTime) / 2);
  const bool closeInTime = centreDistance <= 0.5 || overlap >= shorter / 2;
  const double limit = existingNormalized ? 0.12 : 80;
  const double focusDistance = std::hypot(existing.focus.x - generated.focus.x, existing.focus.y - generated.focus.y);
  return closeInTime && focusDistance <= limit;
}

void EditorSession::applyAutoZoom(const AutoZoomGenerator& generator, const AutoZoomConfig& config,
                                  AutoZoomApplyStrategy strategy, double movieSeconds) {
  requireFinite(config.clusterWindowSeconds, "click cluster window");
  requireFinite(config.preRollSeconds, "zoom pre-roll");
  requireFinite(config.postRollSeconds, "zoom post-roll");
  requireFinite(config.targetScale, "zoom scale");
  std::vector<ZoomSegment> generated = generator.generate(*events_, config, movieSeconds);
  edit([&](EditsDocument& document) {
    std::vector<ZoomSegment>& segments = document.timeline.zoomTrack.segments;
    if (strategy == AutoZoomApplyStrategy::replaceTrack) {
      segments = std::move(generated);
    } else {
      for (ZoomSegment& candidate : generated) {
        const bool duplicate = std::any_of(segments.begin(), segments.end(),
                                           [&](const ZoomSegment& e) { return isDuplicateZoom(e, candidate); });
        if (!duplicate) segments.push_back(std::move(candidate));
      }
    }
    document.timeline.zoomTrack = ZoomTrack::make(std::move(segments));
  });
}

void EditorSession::addAutomaticZooms(double movieSeconds) {
  applyAutoZoom(AutoZoomGenerator{}, AutoZoomConfig{}, AutoZoomApplyStrategy::mergeNonDestructive, movieSeconds);
}

bool EditorSession::undo() {
  if (undoStack_.empty()) return false;
  closeGestureStep();
  redoStack_.push_back(std::exchange(edits, std::move(undoStack_.back())));
  undoStack_.pop_back();
  return true;
}

bool EditorSession::redo() {
  if (redoStack_.empty()) return false;
  closeGestureStep();
  undoStack_.push_back(std::exchange(edits, std::move(redoStack_.back())));
  redoStack_.pop_back();
  return true;
}

void EditorSession::save() const { package_.saveEdits(edits); }

TimelineModel EditorSession::prepareReframedTimeline(const Size2D& sourceSize, ExportAspectPreset aspectPreset) const {
  TimelineModel timeline = edits.timeline;
  timeline.zoomTrack = ReframingEngine{}.reframedTrack(edits.timeline.zoomTrack, sourceSize, aspect(aspectPreset));
  return timeline;
}

}  // namespace zividadaz
