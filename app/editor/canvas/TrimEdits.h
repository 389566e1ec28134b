#pragma once

#include "app/editor/session/EditorSessionModel.h"

namespace zividadaz::app {

// The trim editor's edits over the session's edit road: the kept range, clamped to the take and
// at least `EditorSessionModel::kMinimumTrimDuration` long; a range covering the whole take is
// stored as no trim. The preview's compositor is kept. Main thread.
class TrimEdits {
 public:
  explicit TrimEdits(EditorSessionModel& road) : road_(road) {}

  void setTrimStart(double seconds);
  void setTrimEnd(double seconds);

 private:
  EditorSessionModel& road_;
};

}  // namespace zividadaz::app
