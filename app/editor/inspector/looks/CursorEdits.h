#pragma once

#include "app/editor/session/EditorSessionModel.h"

namespace zividadaz::app {

// The cursor module's edits over the session's edit road: the drawn cursor's size, motion, clicks,
// trail, end and idle hiding. Each clamps its value, changes one field in one undoable step and refreshes;
// a number that is not finite and that no rule replaces leaves its field as it was. Main thread.
class CursorEdits {
 public:
  explicit CursorEdits(EditorSessionModel& road) : road_(road) {}

  void setCursorSizeMultiplier(double value);
  void setCursorSmoothing(CursorSmoothingPreset smoothing);
  void setCursorHideWhenIdle(bool hide);
  void setCursorBodyStyle(CursorBodyStyle style);
  void setCursorShakeReduction(double value);
  void setCursorGlyphStabilization(double seconds);
  void setCursorClickHighlight(ClickHighlightStyle style);
  void setCursorGlyphSelectionMode(CursorGlyphSelectionMode mode);
  void setCursorSelectedGlyph(CursorGlyphKind glyph);
  void setCursorClickHighlightDuration(double seconds);
  void setCursorClickHighlightIntensity(double value);
  void setCursorTrailStyle(CursorTrailStyle style);
  void setCursorTrailLength(double seconds);
  void setCursorTrailIntensity(double value);
  void setCursorEndBehavior(CursorEndBehavior behavior);
  void setCursorEndLoopDuration(double seconds);
  void setCursorHideDuringZoomSegments(bool hide);
  void setCursorIdleHideAfter(double seconds);
  void setCursorIdleFadeDuration(double seconds);

 private:
  EditorSessionModel& road_;
};

}  // namespace zividadaz::app
