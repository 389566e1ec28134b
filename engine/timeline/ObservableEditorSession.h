#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "engine/support/ObserverList.h"
#include "engine/timeline/EditorSession.h"

namespace zividadaz {

// The two notices of every change of an observed session.
enum class SessionChange { willChange, didChange };

// The editor's holder of one `EditorSession`, shared by the editor's model and views.
//
// Observers hear `willChange` before and `didChange` after every changing operation and every
// property write, also when nothing changed (an undo without history, a save) and when the
// operation failed (then `didChange` comes before the error is passed on). The whole session is
// one observed value: any change notifies every observer. Reads give the stored values, which stay
// valid until the next change; `snapshot` gives a copy for work elsewhere (the exporter).
//
// Lives on the application's main thread: every call, and every notification, happens there.
// It has no lock. Observer callbacks must not throw.
class ObservableEditorSession {
 public:
  explicit ObservableEditorSession(EditorSession session);
  ObservableEditorSession(const ObservableEditorSession&) = delete;
  ObservableEditorSession& operator=(const ObservableEditorSession&) = delete;

  // Opens the package with `EditorSession::open`; its errors are passed on and nothing is made.
  static std::unique_ptr<ObservableEditorSession> open(const ProjectPackage& package);

  [[nodiscard]] Subscription subscribe(std::function<void(SessionChange)> observer);

  // A copy of the whole session, history included.
  EditorSession snapshot() const { return session_; }

  const ProjectPackage& package() const noexcept { return session_.package(); }
  bool canUndo() const noexcept { return session_.canUndo(); }
  bool canRedo() const noexcept { return session_.canRedo(); }
  const EventTimeline& events() const noexcept { return session_.events; }
  const EditsDocument& edits() const noexcept { return session_.edits; }
  const InspectorState& inspector() const noexcept { return session_.inspector; }
  const PreviewPerformanceProfile& previewPerformance() const noexcept { return session_.previewPerformance; }

  // Replace one field of the session: no undo step, both stacks kept.
  void setEvents(EventTimeline events);
  void setEdits(EditsDocument edits);
  void setInspector(InspectorState inspector);
  void setPreviewPerformance(PreviewPerformanceProfile previewPerformance);

  // The session's operations, with their results and errors.
  void mutateTimeline(const std::function<void(TimelineModel&)>& change);
  void setZoomMode(const Uuid& segmentID, ZoomMode mode);
  void deleteZoomSegment(const Uuid& segmentID);
  void disableZoomSegment(const Uuid& segmentID);
  void splitVideoClip(const Uuid& clipID, double time, double fps);
  void trimVideoClipIn(const Uuid& clipID, double time, double fps);
  void trimVideoClipOut(const Uuid& clipID, double time, double fps);
  void rippleDeleteVideoClip(const Uuid& clipID, double fps);
  void previewTake(const Uuid& groupID, const Uuid& takeID);
  void revertPreviewTake(const Uuid& groupID);
  void commitPreviewTake(const Uuid& groupID);
  void setAudioStyle(const AudioTrackStyle& style, AudioTrackRole role);
  void setSelectedExportAspect(std::optional<ExportAspectPreset> aspect);
  void applyAutoZoom(const AutoZoomGenerator& generator, const AutoZoomConfig& config, AutoZoomApplyStrategy strategy);
  bool undo();
  bool redo();
  void save();

  // Computed on the stored session without changing it; no notice.
  TimelineModel prepareReframedTimeline(const Size2D& sourceSize, ExportAspectPreset aspectPreset) const {
    return session_.prepareReframedTimeline(sourceSize, aspectPreset);
  }

 private:
  // Runs `operation` on the stored session between the two notices and returns its result.
  template <class Operation>
  decltype(auto) change(Operation&& operation);

  EditorSession session_;
  ObserverList<SessionChange> observers_;
};

}  // namespace zividadaz
