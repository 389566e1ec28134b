#include "app/editor/inspector/looks/MotionBlurInspectorRows.h"

#include "app/editor/inspector/looks/MotionBlurEdits.h"

namespace zividadaz::app {

MotionBlurInspectorRows::MotionBlurInspectorRows(QObject* parent)
    : InspectorModuleRows({&EditorSessionModel::motionBlurStyleChanged}, parent),
      intensity_(new InspectorStepperRow({"Intensity", "Higher values add more motion weight in preview and export.", 0,
                                          0.65, 0.05, InspectorValueFormat::decimal2, {}},
                                         writer(&MotionBlurEdits::setMotionBlurIntensity), this)) {}

void MotionBlurInspectorRows::update(const EditorSessionModel& workspace) {
  intensity_->update(true, workspace.motionBlurStyle().intensity);
}

}  // namespace zividadaz::app
