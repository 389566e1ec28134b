#include "app/editor/inspector/looks/CameraPiPInspectorRows.h"

#include "app/editor/inspector/looks/CameraPiPEdits.h"

namespace zividadaz::app {

std::string CameraPiPInspectorRows::cameraAnchorLabel(CameraPiPAnchor anchor) {
  return wordCapitalizedRawValue(rawValue(anchor));
}

CameraPiPInspectorRows::CameraPiPInspectorRows(QObject* parent)
    : InspectorModuleRows({&EditorSessionModel::cameraPiPStyleChanged}, parent) {
  using M = CameraPiPEdits;
  using Format = InspectorValueFormat;
  corner_ = InspectorChoiceRow::make<CameraPiPAnchor>("Corner", allCases<CameraPiPAnchor>(), cameraAnchorLabel,
                                                      writer(&M::setCameraPiPAnchor), this);
  // The shape's label is the raw value capitalised as one word: "Roundedrect".
  shape_ = InspectorChoiceRow::make<CameraPiPShape>(
      "Shape", allCases<CameraPiPShape>(), [](CameraPiPShape shape) { return capitalizedRawValue(rawValue(shape)); },
      writer(&M::setCameraPiPShape), this);
  layout_ = InspectorChoiceRow::make<CameraPiPLayoutMode>(
      "Layout", allCases<CameraPiPLayoutMode>(),
      [](CameraPiPLayoutMode mode) {
        return std::string(mode == CameraPiPLayoutMode::fixed ? "Fixed" : "Focus-Aware");
      },
      writer(&M::setCameraPiPLayoutMode), this);
  width_ = new InspectorStepperRow(
      {"Width", "Keep the overlay consistent across export sizes.", 0.1, 0.45, 0.02, Format::percent, {}},
      writer(&M::setCameraPiPWidthFraction), this);
  margin_ = new InspectorStepperRow(
      {"Margin", "Leave breathing room from the frame edge and active UI.", 0.01, 0.2, 0.01, Format::percent, {}},
      writer(&M::setCameraPiPMarginFraction), this);
  focusReaction_ = new InspectorStepperRow({"Focus reaction",
                                            "Push the presenter farther from the active zoom region when attention "
                                            "tightens.",
                                            0, 1, 0.05, Format::percent, {}},
                                           writer(&M::setCameraPiPFocusReactionStrength), this);
  backdrop_ = InspectorChoiceRow::make<CameraPiPBackgroundTreatment>(
      "Backdrop", allCases<CameraPiPBackgroundTreatment>(),
      [](CameraPiPBackgroundTreatment treatment) { return capitalizedRawValue(rawValue(treatment)); },
      writer(&M::setCameraPiPBackgroundTreatment), this);
}

void CameraPiPInspectorRows::update(const EditorSessionModel& workspace) {
  const CameraPiPStyle& style = workspace.cameraPiPStyle();
  setShowsNotice(!style.enabled);
  const bool on = style.enabled;
  corner_->update(on, style.anchor);
  shape_->update(on, style.shape);
  layout_->update(on, style.layoutMode);
  width_->update(on, style.widthFraction);
  margin_->update(on, style.marginFraction);
  focusReaction_->update(on && style.layoutMode == CameraPiPLayoutMode::focusAware, style.focusReactionStrength);
  backdrop_->update(on, style.backgroundTreatment);
}

}  // namespace zividadaz::app
