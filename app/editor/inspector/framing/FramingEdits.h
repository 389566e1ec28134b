#pragma once

#include "app/editor/session/EditorSessionModel.h"

namespace zividadaz::app {

// The framing module's edits over the session's edit road: the plate's padding, corners, shadow
// and background. Each clamps its value, changes one field in one undoable step and refreshes;
// a number that is not finite and that no rule replaces leaves its field as it was. Main thread.
class FramingEdits {
 public:
  explicit FramingEdits(EditorSessionModel& road) : road_(road) {}

  void setFramingPadding(double value);
  void setFramingCornerRadius(double value);
  void setFramingShadowOpacity(double value);
  void setFramingShadowBlur(double value);
  void setFramingBackground(const BackgroundStyle& background);

 private:
  EditorSessionModel& road_;
};

}  // namespace zividadaz::app
