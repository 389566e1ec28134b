#pragma once

#include "app/editor/inspector/looks/CameraPiPEdits.h"
#include "app/editor/inspector/looks/CursorEdits.h"
#include "app/editor/inspector/looks/EditorWorkflowShortcut.h"
#include "app/editor/inspector/looks/MotionBlurEdits.h"
#include "app/editor/inspector/looks/TypingEdits.h"
#include "app/editor/inspector/looks/WatermarkEdits.h"
#include "app/editor/inspector/framing/FramingEdits.h"
#include "app/editor/session/EditorSessionModel.h"

namespace zividadaz::app {

// One-click looks over the session's edit road: the fields a look sets are edited one by one with
// the modules' own edits, as one undo step. Main thread.
class WorkflowShortcutLooks {
 public:
  explicit WorkflowShortcutLooks(EditorSessionModel& road) : road_(road) {}

  void applyWorkflowShortcut(EditorWorkflowShortcutID id);

 private:
  void applyCursorLook(EditorWorkflowShortcutID id);
  void applyTypingLook(EditorWorkflowShortcutID id);
  void applyFramingLook(EditorWorkflowShortcutID id);
  void applyWatermarkLook(EditorWorkflowShortcutID id);
  void applyCameraLook(EditorWorkflowShortcutID id);

  EditorSessionModel& road_;
};

}  // namespace zividadaz::app
