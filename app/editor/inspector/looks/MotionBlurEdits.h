#pragma once

#include "app/editor/session/EditorSessionModel.h"

namespace zividadaz::app {

// The motion-blur module's edit over the session's edit road. Each clamps its value, changes one field in one undoable
// step and refreshes; a number that is not finite and that no rule replaces leaves its field as it was. Main thread.
class MotionBlurEdits {
 public:
  explicit MotionBlurEdits(EditorSessionModel& road) : road_(road) {}

  void setMotionBlurIntensity(double value);

 private:
  EditorSessionModel& road_;
};

}  // namespace zividadaz::app
