#include "engine/session/ObservableEditorSession.h"

#include <utility>

namespace zividadaz {

ObservableEditorSession::ObservableEditorSession(EditorSession session) : session_(std::move(session)) {}

std::unique_ptr<ObservableEditorSession> ObservableEditorSession::open(const ProjectPackage& package) {
  return std::make_unique<ObservableEditorSession>(EditorSession::open(package));
}

Subscription ObservableEditorSession::subscribe(std::function<void(SessionChange)> observer) {
  return observers_.subscribe(std::move(observer));
}

void ObservableEditorSession::setEvents(EventTimeline events) {
  perform([&](EditorSession& s) { s.setEvents(std::move(events)); });
}

void ObservableEditorSession::setEdits(EditsDocument edits) {
  perform([&](EditorSession& s) { s.edits = std::move(edits); });
}

void ObservableEditorSession::setInspector(InspectorState inspector) {
  perform([&](EditorSession& s) { s.inspector = std::move(inspector); });
}

void ObservableEditorSession::setPreviewPerformance(PreviewPerformanceProfile previewPerformance) {
  perform([&](EditorSession& s) { s.previewPerformance = previewPerformance; });
}

void ObservableEditorSession::mutateTimeline(const std::function<void(TimelineModel&)>& edit) {
  perform([&](EditorSession& s) { s.mutateTimeline(edit); });
}

}  // namespace zividadaz
