#include "engine/timeline/ObservableEditorSession.h"

#include <utility>

namespace zividadaz {

ObservableEditorSession::ObservableEditorSession(EditorSession session) : session_(std::move(session)) {}

std::unique_ptr<ObservableEditorSession> ObservableEditorSession::open(const ProjectPackage& package) {
  return std::make_unique<ObservableEditorSession>(EditorSession::open(package));
}

Subscription ObservableEditorSession::subscribe(std::function<void(SessionChange)> observer) {
  return observers_.subscribe(std::move(observer));
}

template <class Operation>
decltype(auto) ObservableEditorSession::change(Operation&& operation) {
  observers_.notify(SessionChange::willChange);
  // Sent from the destructor, so a failed operation notifies too before its error leaves.
  struct DidChange {
    const ObserverList<SessionChange>& observers;
    ~DidChange() { observers.notify(SessionChange::didChange); }
  } didChange{observers_};
  return operation(session_);
}

void ObservableEditorSession::setEvents(EventTimeline events) {
  change([&](EditorSession& s) { s.events = std::move(events); });
}

void ObservableEditorSession::setEdits(EditsDocument edits) {
  change([&](EditorSession& s) { s.edits = std::move(edits); });
}

void ObservableEditorSession::setInspector(InspectorState inspector) {
  change([&](EditorSession& s) { s.inspector = std::move(inspector); });
}

void ObservableEditorSession::setPreviewPerformance(PreviewPerformanceProfile previewPerformance) {
  change([&](EditorSession& s) { s.previewPerformance = previewPerformance; });
}

void ObservableEditorSession::mutateTimeline(const std::function<void(TimelineModel&)>& edit) {
  change([&](EditorSession& s) { s.mutateTimeline(edit); });
}

void ObservableEditorSession::setZoomMode(const Uuid& segmentID, ZoomMode mode) {
  change([&](EditorSession& s) { s.setZoomMode(segmentID, mode); });
}

void ObservableEditorSession::deleteZoomSegment(const Uuid& segmentID) {
  change([&](EditorSession& s) { s.deleteZoomSegment(segmentID); });
}

void ObservableEditorSession::disableZoomSegment(const Uuid& segmentID) {
  change([&](EditorSession& s) { s.disableZoomSegment(segmentID); });
}

void ObservableEditorSession::splitVideoClip(const Uuid& clipID, double time, double fps) {
  change([&](EditorSession& s) { s.splitVideoClip(clipID, time, fps); });
}

void ObservableEditorSession::trimVideoClipIn(const Uuid& clipID, double time, double fps) {
  change([&](EditorSession& s) { s.trimVideoClipIn(clipID, time, fps); });
}

void ObservableEditorSession::trimVideoClipOut(const Uuid& clipID, double time, double fps) {
  change([&](EditorSession& s) { s.trimVideoClipOut(clipID, time, fps); });
}

void ObservableEditorSession::rippleDeleteVideoClip(const Uuid& clipID, double fps) {
  change([&](EditorSession& s) { s.rippleDeleteVideoClip(clipID, fps); });
}

void ObservableEditorSession::previewTake(const Uuid& groupID, const Uuid& takeID) {
  change([&](EditorSession& s) { s.previewTake(groupID, takeID); });
}

void ObservableEditorSession::revertPreviewTake(const Uuid& groupID) {
  change([&](EditorSession& s) { s.revertPreviewTake(groupID); });
}

void ObservableEditorSession::commitPreviewTake(const Uuid& groupID) {
  change([&](EditorSession& s) { s.commitPreviewTake(groupID); });
}

void ObservableEditorSession::setAudioStyle(const AudioTrackStyle& style, AudioTrackRole role) {
  change([&](EditorSession& s) { s.setAudioStyle(style, role); });
}

void ObservableEditorSession::setSelectedExportAspect(std::optional<ExportAspectPreset> aspect) {
  change([&](EditorSession& s) { s.setSelectedExportAspect(aspect); });
}

void ObservableEditorSession::applyAutoZoom(const AutoZoomGenerator& generator, const AutoZoomConfig& config,
                                            AutoZoomApplyStrategy strategy) {
  change([&](EditorSession& s) { s.applyAutoZoom(generator, config, strategy); });
}

bool ObservableEditorSession::undo() {
  return change([](EditorSession& s) { return s.undo(); });
}

bool ObservableEditorSession::redo() {
  return change([](EditorSession& s) { return s.redo(); });
}

void ObservableEditorSession::save() {
  change([](EditorSession& s) { s.save(); });
}

}  // namespace zividadaz
