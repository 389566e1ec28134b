#pragma once

#include "app/editor/session/EditorSessionModel.h"

namespace zividadaz::app {

// The typing module's edits over the session's edit road: when the key-press chips show and how
// many. Each clamps its value, changes one field in one undoable step and refreshes;
// a number that is not finite and that no rule replaces leaves its field as it was. Main thread.
class TypingEdits {
 public:
  explicit TypingEdits(EditorSessionModel& road) : road_(road) {}

  void setTypingEnabled(bool enabled);
  void setTypingBurstGap(double seconds);
  void setTypingHoldDuration(double seconds);
  void setTypingFadeDuration(double seconds);
  void setTypingMaxVisibleChips(int count);

 private:
  EditorSessionModel& road_;
};

}  // namespace zividadaz::app
