#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/support/threads/ObserverList.h"
#include "engine/session/EditorSession.h"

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
  const EventTimeline& events() const noexcept { return session_.events(); }
  // The same events, for holders elsewhere (the preview's plan, an export): shared, never copied.
  const std::shared_ptr<const EventTimeline>& sharedEvents() const noexcept { return session_.sharedEvents(); }
  const EditsDocument& edits() const noexcept { return session_.edits; }
  const InspectorState& inspector() const noexcept { return session_.inspector; }
  const PreviewPerformanceProfile& previewPerformance() const noexcept { return session_.previewPerformance; }

  // Replace one field of the session: no undo step, both stacks kept.
  void setEvents(EventTimeline events);
  void setEdits(EditsDocument edits);
  void setInspector(InspectorState inspector);
  void setPreviewPerformance(PreviewPerformanceProfile previewPerformance);

  // Runs one operation of the session on the stored session between the two notices and returns
  // its result by value, so nothing of the stored session escapes the bracket; its error is passed
  // on after `didChange`. Every changing operation of `EditorSession` (undo, redo and save
  // included) goes through here, e.g. `perform([&](EditorSession& s) { s.splitVideoClip(id, t, fps); })`.
  template <std::invocable<EditorSession&> Operation>
  std::remove_cvref_t<std::invoke_result_t<Operation, EditorSession&>> perform(Operation&& operation) {
    observers_.notify(SessionChange::willChange);
    const DidChangeNotice didChange{observers_};
    return std::invoke(std::forward<Operation>(operation), session_);
  }

  // The editor's one entry per edit: the session's own edit frame inside one bracket, so the edit
  // is undoable and its failure (a throw, or a non-finite number left behind) leaves nothing.
  void mutateTimeline(const std::function<void(TimelineModel&)>& change);

  // Computed on the stored session without changing it; no notice.
  TimelineModel prepareReframedTimeline(const Size2D& sourceSize, ExportAspectPreset aspectPreset) const {
    return session_.prepareReframedTimeline(sourceSize, aspectPreset);
  }

 private:
  // Sends `didChange` from its destructor, so a failed operation notifies too before its error
  // leaves.
  struct DidChangeNotice {
    const ObserverList<SessionChange>& observers;
    ~DidChangeNotice() { observers.notify(SessionChange::didChange); }
  };

  EditorSession session_;
  ObserverList<SessionChange> observers_;
};

}  // namespace zividadaz
