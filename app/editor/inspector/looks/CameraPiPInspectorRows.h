#pragma once

#include "app/editor/inspector/InspectorChoiceRow.h"
#include "app/editor/inspector/InspectorModuleRows.h"
#include "app/editor/inspector/InspectorStepperRow.h"

namespace zividadaz::app {

// The Camera PiP module's rows over the workspace's picture-in-picture style. While the picture
// is off only the "off" notice shows (whether the project has a camera recording is not asked);
// while it is on, the placement group, whose focus reaction exists only in the focus-aware layout.
class CameraPiPInspectorRows : public zividadaz::app::InspectorModuleRows {
  Q_OBJECT
  QML_ELEMENT

  Q_PROPERTY(zividadaz::app::InspectorChoiceRow* corner MEMBER corner_ CONSTANT)
  Q_PROPERTY(zividadaz::app::InspectorChoiceRow* shape MEMBER shape_ CONSTANT)
  Q_PROPERTY(zividadaz::app::InspectorChoiceRow* layout MEMBER layout_ CONSTANT)
  Q_PROPERTY(zividadaz::app::InspectorStepperRow* width MEMBER width_ CONSTANT)
  Q_PROPERTY(zividadaz::app::InspectorStepperRow* margin MEMBER margin_ CONSTANT)
  Q_PROPERTY(zividadaz::app::InspectorStepperRow* focusReaction MEMBER focusReaction_ CONSTANT)
  Q_PROPERTY(zividadaz::app::InspectorChoiceRow* backdrop MEMBER backdrop_ CONSTANT)

 public:
  explicit CameraPiPInspectorRows(QObject* parent = nullptr);

  // A corner's chip label: words split at each lower-to-upper-case change, each capitalised.
  static std::string cameraAnchorLabel(CameraPiPAnchor anchor);

  InspectorChoiceRow* cornerRow() const { return corner_; }
  InspectorChoiceRow* shapeRow() const { return shape_; }
  InspectorChoiceRow* layoutRow() const { return layout_; }
  InspectorStepperRow* widthRow() const { return width_; }
  InspectorStepperRow* marginRow() const { return margin_; }
  InspectorStepperRow* focusReactionRow() const { return focusReaction_; }
  InspectorChoiceRow* backdropRow() const { return backdrop_; }

 protected:
  void update(const EditorSessionModel& workspace) override;

 private:
  InspectorChoiceRow* corner_;
  InspectorChoiceRow* shape_;
  InspectorChoiceRow* layout_;
  InspectorStepperRow* width_;
  InspectorStepperRow* margin_;
  InspectorStepperRow* focusReaction_;
  InspectorChoiceRow* backdrop_;
};

}  // namespace zividadaz::app
