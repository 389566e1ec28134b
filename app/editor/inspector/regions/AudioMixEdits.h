#pragma once

#include "app/editor/session/EditorSessionModel.h"

namespace zividadaz::app {

// The recorded roles' mix over the session's edit road. Each edit changes one role's style in one
// undoable step and refreshes; one that would leave the style as it is does nothing. Main thread.
class AudioMixEdits {
 public:
  explicit AudioMixEdits(EditorSessionModel& road) : road_(road) {}

  // Silences `role` in the preview and the export, or lets it sound again; its gain, fades and
  // noise reduction stay as they are. A muted role's recorded file is not read by an export.
  void setRoleMuted(AudioTrackRole role, bool muted);

 private:
  EditorSessionModel& road_;
};

}  // namespace zividadaz::app
