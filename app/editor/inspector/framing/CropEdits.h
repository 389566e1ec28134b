#pragma once

#include <string>

#include "app/editor/session/EditorSessionModel.h"
#include "engine/timeline/styles/CropRegion.h"
#include "engine/timeline/styles/ExportAspectPreset.h"

namespace zividadaz::app {

// The crop module's edits over the session's edit road: the cropped region and the export aspect
// it is framed for. Each clamps its value, changes the session in one undoable step and refreshes;
// none fails: a region that is not finite leaves the crop as it was. Main thread.
class CropEdits {
 public:
  explicit CropEdits(EditorSessionModel& road) : road_(road) {}

  void setCropRegion(const CropRegion& region);
  void setCropX(double x);
  void setCropY(double y);
  void setCropWidth(double width);
  void setCropHeight(double height);

  // Selects the preset of this id, when one is offered and not selected already.
  void setExportPreset(const std::string& id);
  // Selects the first offered preset of the aspect.
  void setExportAspect(ExportAspectPreset aspect);
  // Selects the aspect and crops the picture to its centred frame.
  void applyAspectFrame(ExportAspectPreset aspect);

 private:
  EditorSessionModel& road_;
};

}  // namespace zividadaz::app
