#pragma once

#include "app/editor/session/EditorSessionModel.h"

namespace zividadaz::app {

// The camera module's edits over the session's edit road: the camera's picture-in-picture tile. Each clamps its value,
// changes one field in one undoable step and refreshes; a number that is not finite and that no rule replaces leaves
// its field as it was. Main thread.
class CameraPiPEdits {
 public:
  explicit CameraPiPEdits(EditorSessionModel& road) : road_(road) {}

  void setCameraPiPEnabled(bool enabled);
  void setCameraPiPAnchor(CameraPiPAnchor anchor);
  void setCameraPiPWidthFraction(double value);
  void setCameraPiPMarginFraction(double value);
  void setCameraPiPShape(CameraPiPShape shape);
  void setCameraPiPLayoutMode(CameraPiPLayoutMode mode);
  void setCameraPiPFocusReactionStrength(double value);
  void setCameraPiPBackgroundTreatment(CameraPiPBackgroundTreatment treatment);

 private:
  EditorSessionModel& road_;
};

}  // namespace zividadaz::app
