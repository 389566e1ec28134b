#pragma once

#include "app/editor/inspector/InspectorModuleRows.h"
#include "app/editor/inspector/InspectorStepperRow.h"

namespace zividadaz::app {

// The Motion Blur module's one row: the raw intensity, over the same range the model clamps to,
// so no write stores a value the stepper cannot show.
class MotionBlurInspectorRows : public zividadaz::app::InspectorModuleRows {
  Q_OBJECT
  QML_ELEMENT

  Q_PROPERTY(zividadaz::app::InspectorStepperRow* intensity MEMBER intensity_ CONSTANT)

 public:
  explicit MotionBlurInspectorRows(QObject* parent = nullptr);

  InspectorStepperRow* intensityRow() const { return intensity_; }

 protected:
  void update(const EditorSessionModel& workspace) override;

 private:
  InspectorStepperRow* intensity_;
};

}  // namespace zividadaz::app
