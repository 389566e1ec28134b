#pragma once

#include <optional>
#include <string_view>

#include "app/editor/session/EditorSessionModel.h"

namespace zividadaz::app {

// The watermark module's edits over the session's edit road: its text or picture and where and how
// it sits. Each clamps its value, changes one field in one undoable step and refreshes;
// a number that is not finite and that no rule replaces leaves its field as it was. Main thread.
class WatermarkEdits {
 public:
  explicit WatermarkEdits(EditorSessionModel& road) : road_(road) {}

  void setWatermarkEnabled(bool enabled);
  void setWatermarkKind(WatermarkKind kind);
  void setWatermarkText(std::string_view text);
  void setWatermarkImagePath(std::optional<std::string_view> path);
  void setWatermarkOpacity(double value);
  void setWatermarkWidthFraction(double value);
  void setWatermarkMarginFraction(double value);
  void setWatermarkAnchor(WatermarkAnchor anchor);
  void setWatermarkShadowEnabled(bool enabled);

 private:
  EditorSessionModel& road_;
};

}  // namespace zividadaz::app
