#pragma once

#include "app/editor/inspector/InspectorModuleRows.h"
#include "app/editor/inspector/InspectorStepperRow.h"

namespace zividadaz::app {

// The Typing module's rows over the workspace's typing style: four timing steppers while the
// overlay is on, the "off" notice while it is off. The overlay is switched only by the looks;
// hiding the steppers keeps their stored values.
class TypingInspectorRows : public zividadaz::app::InspectorModuleRows {
  Q_OBJECT
  QML_ELEMENT

  Q_PROPERTY(zividadaz::app::InspectorStepperRow* burstGap MEMBER burstGap_ CONSTANT)
  Q_PROPERTY(zividadaz::app::InspectorStepperRow* hold MEMBER hold_ CONSTANT)
  Q_PROPERTY(zividadaz::app::InspectorStepperRow* fade MEMBER fade_ CONSTANT)
  Q_PROPERTY(zividadaz::app::InspectorStepperRow* maxVisibleChips MEMBER maxVisibleChips_ CONSTANT)

 public:
  explicit TypingInspectorRows(QObject* parent = nullptr);

  InspectorStepperRow* burstGapRow() const { return burstGap_; }
  InspectorStepperRow* holdRow() const { return hold_; }
  InspectorStepperRow* fadeRow() const { return fade_; }
  InspectorStepperRow* maxVisibleChipsRow() const { return maxVisibleChips_; }

 protected:
  void update(const EditorSessionModel& workspace) override;

 private:
  InspectorStepperRow* burstGap_;
  InspectorStepperRow* hold_;
  InspectorStepperRow* fade_;
  InspectorStepperRow* maxVisibleChips_;
};

}  // namespace zividadaz::app
