// The Motion Blur module's intensity row: its range agrees with the model's, steps accumulate
// without snapping, and the text has two decimals.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>

#include "app/editor/inspector/looks/MotionBlurInspectorRows.h"
#include "app/editor/inspector/looks/WorkflowShortcutSelection.h"
#include "tests/app/editor/InspectorRowsFixture.h"

namespace zividadaz::app {
namespace motion_blur_inspector_rows_test {

using zividadaz::testing::InspectorRowsFixture;

struct Module : InspectorRowsFixture<MotionBlurInspectorRows> {
  explicit Module(double intensity) : InspectorRowsFixture(edits(intensity)) {}
  static EditsDocument edits(double intensity) {
    EditsDocument document;
    document.timeline.motionBlurStyle.intensity = intensity;
    return document;
  }

  InspectorStepperRow& intensity() { return *rows.intensityRow(); }

  // The blur look the chips show as selected; none when no look matches.
  std::optional<EditorWorkflowShortcutID> selectedLook() const {
    using ID = EditorWorkflowShortcutID;
    const WorkflowLookStyles styles{model->zoomSegments(),   model->cursorStyle(),    model->typingStyle(),
                                    model->framingStyle(),   model->watermarkStyle(), model->cameraPiPStyle(),
                                    model->motionBlurStyle()};
    for (const ID look : {ID::blurOff, ID::blurLight, ID::blurBalanced, ID::blurCinematic}) {
      if (WorkflowShortcutSelection::isSelected(look, styles)) return look;
    }
    return std::nullopt;
  }
};

using ID = EditorWorkflowShortcutID;

TEST(MotionBlurInspectorRowsTest, StepsStopAtTheTopOfTheModelsRange) {
  Module m(0.6);
  m.intensity().increase();
  EXPECT_EQ(m.model->motionBlurStyle().intensity, 0.65);
  EXPECT_EQ(m.intensity().valueText(), QStringLiteral("0.65"));
  EXPECT_FALSE(m.intensity().canIncrease());
}

TEST(MotionBlurInspectorRowsTest, StepsFromALooksValueLeaveTheLook) {
  struct Case {
    double start;
    bool up;
    double expected;
    const char* text;
    std::optional<ID> look;
  };
  for (const Case& c : {Case{0.18, true, 0.23, "0.23", std::nullopt}, Case{0.05, false, 0, "0.00", ID::blurOff}}) {
    SCOPED_TRACE(c.text);
    Module m(c.start);
    c.up ? m.intensity().increase() : m.intensity().decrease();
    EXPECT_NEAR(m.model->motionBlurStyle().intensity, c.expected, 1e-12);
    EXPECT_EQ(m.intensity().valueText(), QString::fromLatin1(c.text));
    EXPECT_EQ(m.selectedLook(), c.look);
  }
}

TEST(MotionBlurInspectorRowsTest, TenStepsFromZeroReadAsHalfAndAStoredValueAsStored) {
  Module m(0);
  for (int i = 0; i < 10; ++i) m.intensity().increase();
  const double reached = m.model->motionBlurStyle().intensity;
  EXPECT_LT(std::abs(reached - 0.5), 0.0001);
  EXPECT_EQ(m.intensity().valueText(), QStringLiteral("0.50"));
  EXPECT_EQ(m.selectedLook(), ID::blurCinematic);

  Module stored(0.3);
  EXPECT_EQ(stored.intensity().valueText(), QStringLiteral("0.30"));
  EXPECT_EQ(stored.selectedLook(), std::nullopt);
  EXPECT_TRUE(stored.intensity().canDecrease());
  EXPECT_FALSE(stored.model->canUndo());
}

}  // namespace motion_blur_inspector_rows_test
}  // namespace zividadaz::app
