#include "app/editor/inspector/looks/MotionBlurInspectorRows.h"

namespace zividadaz::app {

MotionBlurInspectorRows::MotionBlurInspectorRows(QObject* parent)
    : InspectorModuleRows({&EditorWorkspaceModel::motionBlurStyleChanged}, parent),
      intensity_(new InspectorStepperRow({"Intensity", "Higher values add more motion weight in preview and export.", 0,
                                          0.65, 0.05, InspectorValueFormat::decimal2, {}},
                                         writer(&EditorWorkspaceModel::setMotionBlurIntensity), this)) {}

void MotionBlurInspectorRows::update(const EditorWorkspaceModel& workspace) {
  intensity_->update(true, workspace.motionBlurStyle().intensity);
}

}  // namespace zividadaz::app
