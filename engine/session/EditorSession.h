#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/planning/AutoZoomGenerator.h"
#include "engine/planning/PreviewPerformanceProfile.h"
#include "engine/project/EditsDocument.h"
#include "engine/project/EventTimeline.h"
#include "engine/project/ProjectPackage.h"
#include "engine/support/ids/Uuid.h"
#include "engine/support/values/Vec2.h"
#include "engine/timeline/model/AudioMixState.h"
#include "engine/timeline/model/AutoZoomApplyStrategy.h"
#include "engine/timeline/model/InspectorState.h"
#include "engine/timeline/model/TimelineModel.h"
#include "engine/timeline/styles/ExportAspectPreset.h"
#include "engine/timeline/tracks/ZoomSegment.h"

namespace zividadaz {

// One opened project: its package, recorded events and edits document, the inspector selection,
// the preview settings, and the undo and redo history of the edits document.
//
// Every change of a project is one edit operation, which either completes and records at most
// one undo step (the whole edits document as it was, only when it really changed), or throws and
// leaves the session exactly as it was, with no step. Edits that would bring a non-finite number
// into the edits document are refused with `EditorSessionError`. Writing one of the public fields
// directly records no step and keeps both stacks; the events, the inspector selection, the preview
// settings and the package are never part of a step.
//
// A plain value without a lock: copying copies the history. The recorded events are immutable and
// shared: copies of a session, and the preview and export plans made from it, hold the same
// events instead of copying a long recording; replacing them leaves earlier holders theirs.
// One holder changes it at a time.
// Files are touched only by `open` and `save`.
class EditorSession {
 public:
  // Most undo steps kept after an edit; the oldest are dropped first.
  static constexpr std::size_t kUndoLimit = 100;

  // Both stacks start empty.
  EditorSession(ProjectPackage package, EventTimeline events, EditsDocument edits, InspectorState inspector,
                PreviewPerformanceProfile previewPerformance);

  // Checks the package's integrity, reads its events and edits documents and opens the "Zoom"
  // inspector with both preview settings on. Validation, file and decoding errors are passed on
  // unchanged. The integrity check takes only the current schema: a package of another schema
  // fails with `ProjectPackageValidationError::unsupportedSchemaVersion` before any document is
  // read (`ProjectPackage::load` upgrades a schema 1 package first).
  static EditorSession open(const ProjectPackage& package);

  const EventTimeline& events() const noexcept { return *events_; }
  // Never null.
  const std::shared_ptr<const EventTimeline>& sharedEvents() const noexcept { return events_; }
  void setEvents(EventTimeline events);
  // Takes events that others hold too; null is no events.
  void shareEvents(std::shared_ptr<const EventTimeline> events);

  EditsDocument edits;
  InspectorState inspector;
  PreviewPerformanceProfile previewPerformance;

  const ProjectPackage& package() const noexcept { return package_; }
  bool canUndo() const noexcept { return !undoStack_.empty(); }
  bool canRedo() const noexcept { return !redoStack_.empty(); }

  // --- Edit operations ---
  // Runs `change` on the timeline. Should it throw, or leave a number that is not finite in the
  // timeline, the edits are put back and it throws (the latter as `EditorSessionError`).
  void mutateTimeline(const std::function<void(TimelineModel&)>& change);

  // The first segment with the id; no such segment changes nothing.
  void setZoomMode(const Uuid& segmentID, ZoomMode mode);
  void disableZoomSegment(const Uuid& segmentID);
  // Every segment with the id.
  void deleteZoomSegment(const Uuid& segmentID);

  // The video track's edits; times are seconds, frame rates frames per second. Neither is ever
  // refused: the track's snapping turns a non-finite time into 0 and a non-finite rate into the
  // 1/60 s step. The track's own failures come as `VideoTrackEditError`.
  void splitVideoClip(const Uuid& clipID, double time, double fps);
  void trimVideoClipIn(const Uuid& clipID, double time, double fps);
  void trimVideoClipOut(const Uuid& clipID, double time, double fps);
  void rippleDeleteVideoClip(const Uuid& clipID, double fps);
  void previewTake(const Uuid& groupID, const Uuid& takeID);
  void revertPreviewTake(const Uuid& groupID);
  void commitPreviewTake(const Uuid& groupID);

  // Replaces the role's audio style, stored as given.
  void setAudioStyle(const AudioTrackStyle& style, AudioTrackRole role);
  void setSelectedExportAspect(std::optional<ExportAspectPreset> aspect);

  // Generates zoom segments from the recorded events, none past `movieSeconds` (infinite when the
  // movie's length is not known), and replaces the track with them, or adds those that duplicate
  // no segment already there (`isDuplicateZoom`). One undo step.
  void applyAutoZoom(const AutoZoomGenerator& generator, const AutoZoomConfig& config, AutoZoomApplyStrategy strategy,
                     double movieSeconds);
  // The application's automatic zooms: its settings (a default `AutoZoomConfig`), merged without
  // removing any segment. The one road of a take's stop, its salvage and the editor's "Generate".
  void addAutomaticZooms(double movieSeconds);

  // Step back to the newest undo entry, or forward to the newest redo entry; false when there is
  // none. Neither records a step nor empties the other stack; redo applies no limit, so the undo
  // stack may exceed `kUndoLimit` until the next edit trims it.
  bool undo();
  bool redo();

  // --- Gestures ---
  // A pointer drag that edits as it goes is one undo step: between `beginGesture` and
  // `endGesture` the first real change records the step and later ones record none; a gesture
  // that ends where it began leaves no step and the redo history it found. Nested scopes count as
  // one. An undo or redo inside a gesture closes its step, so the next change records a new one.
  // `endGesture` without a `beginGesture` does nothing.
  void beginGesture() noexcept { ++gestureDepth_; }
  void endGesture();
  bool isInGesture() const noexcept { return gestureDepth_ > 0; }

  // Writes the edits document atomically to the package's edits file. Encoding and file errors
  // are passed on; the session does not change.
  void save() const;

  // A copy of the timeline with the zoom track reframed to the export aspect; changes nothing.
  TimelineModel prepareReframedTimeline(const Size2D& sourceSize, ExportAspectPreset aspectPreset) const;

  // Whether an existing segment and a generated one cover nearly the same time (centres at most
  // 0.5 s apart, or an overlap of at least half the shorter one) and place (foci at most 0.12
  // apart when both are normalised, 80 when neither is; never when only one is).
  static bool isDuplicateZoom(const ZoomSegment& existing, const ZoomSegment& generated);

 private:
  // The frame of every edit operation: keeps the previous document, runs `change` on the edits,
  // puts the previous document back if `change` throws or leaves a non-finite number behind, and
  // otherwise records the step.
  void edit(const std::function<void(EditsDocument&)>& change);
  void recordMutationIfNeeded(EditsDocument&& previous);
  // Drops the oldest steps beyond `kUndoLimit`.
  void trimUndoStack();
  // Keeps the open gesture's step (if any) as an ordinary one.
  void closeGestureStep();

  std::shared_ptr<const EventTimeline> events_;
  ProjectPackage package_;
  std::deque<EditsDocument> undoStack_;   // oldest first
  std::vector<EditsDocument> redoStack_;  // newest last
  int gestureDepth_ = 0;
  // Whether the open gesture recorded its step (the top of the undo stack), and the redo history
  // that step emptied, given back should the gesture end where it began.
  bool gestureRecorded_ = false;
  std::vector<EditsDocument> redoBeforeGesture_;
};

}  // namespace zividadaz
