// The Camera PiP module's rows: nothing but the notice while the picture is off, the placement
// group with the focus reaction only in the focus-aware layout, the chip labels and the
// per-cent steppers' bounds.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/editor/inspector/looks/CameraPiPInspectorRows.h"
#include "tests/app/editor/InspectorRowsFixture.h"

namespace zividadaz::app {
namespace camera_pip_inspector_rows_test {

using zividadaz::testing::InspectorRowsFixture;

struct Module : InspectorRowsFixture<CameraPiPInspectorRows> {
  explicit Module(const CameraPiPStyle& style) : InspectorRowsFixture(edits(style)) {}
  static EditsDocument edits(const CameraPiPStyle& style) {
    EditsDocument document;
    document.timeline.cameraPiPTrack.style = style;
    return document;
  }

  std::vector<InspectorRow*> group() const {
    return {rows.cornerRow(), rows.shapeRow(), rows.layoutRow(), rows.widthRow(),
            rows.marginRow(), rows.focusReactionRow(), rows.backdropRow()};
  }
  std::vector<std::string> presentTitles() const {
    std::vector<std::string> titles;
    for (InspectorRow* row : group()) {
      if (row->present()) titles.push_back(row->title().toStdString());
    }
    return titles;
  }
};

CameraPiPStyle camera(bool enabled, CameraPiPLayoutMode layout = CameraPiPLayoutMode::fixed) {
  CameraPiPStyle style;
  style.enabled = enabled;
  style.layoutMode = layout;
  return style;
}

TEST(CameraPiPInspectorRowsTest, OffShowsOnlyTheNotice) {
  Module m(camera(false, CameraPiPLayoutMode::focusAware));
  EXPECT_TRUE(m.rows.showsNotice());
  EXPECT_TRUE(m.presentTitles().empty());
}

TEST(CameraPiPInspectorRowsTest, TheFocusReactionStandsBetweenMarginAndBackdropOnlyWhenFocusAware) {
  Module m(camera(true));
  EXPECT_FALSE(m.rows.showsNotice());
  EXPECT_EQ(m.presentTitles(), (std::vector<std::string>{"Corner", "Shape", "Layout", "Width", "Margin", "Backdrop"}));
  m.rows.layoutRow()->choose(QStringLiteral("focusAware"));
  EXPECT_EQ(m.model->cameraPiPStyle().layoutMode, CameraPiPLayoutMode::focusAware);
  EXPECT_EQ(m.presentTitles(), (std::vector<std::string>{"Corner", "Shape", "Layout", "Width", "Margin",
                                                         "Focus reaction", "Backdrop"}));
  // The looks switch the group and the notice over.
  m.model->applyWorkflowShortcut(EditorWorkflowShortcutID::cameraOff);
  EXPECT_TRUE(m.rows.showsNotice());
  EXPECT_TRUE(m.presentTitles().empty());
  m.model->applyWorkflowShortcut(EditorWorkflowShortcutID::cameraCircle);
  EXPECT_FALSE(m.rows.showsNotice());
  EXPECT_EQ(m.rows.shapeRow()->selectedLabel(), "Circle");
}

TEST(CameraPiPInspectorRowsTest, ChipLabelsFollowTheirRules) {
  Module m(camera(true));
  struct Case {
    InspectorChoiceRow* row;
    std::vector<std::string> labels;
  };
  for (const Case& c : {Case{m.rows.cornerRow(), {"Top Left", "Top Right", "Bottom Left", "Bottom Right"}},
                        Case{m.rows.shapeRow(), {"Roundedrect", "Circle"}},
                        Case{m.rows.layoutRow(), {"Fixed", "Focus-Aware"}},
                        Case{m.rows.backdropRow(), {"None", "Plate", "Glow"}}}) {
    SCOPED_TRACE(c.row->title().toStdString());
    std::vector<std::string> labels;
    for (const InspectorChoice& choice : c.row->choices()) labels.push_back(choice.label);
    EXPECT_EQ(labels, c.labels);
  }
}

TEST(CameraPiPInspectorRowsTest, PercentSteppersShowWholePercentAndStopAtTheirBounds) {
  CameraPiPStyle style = camera(true, CameraPiPLayoutMode::focusAware);
  style.widthFraction = 0.45;
  style.marginFraction = 0.01;
  style.focusReactionStrength = 0;
  Module m(style);
  EXPECT_FALSE(m.rows.widthRow()->canIncrease());
  EXPECT_FALSE(m.rows.marginRow()->canDecrease());
  EXPECT_FALSE(m.rows.focusReactionRow()->canDecrease());
  EXPECT_EQ(m.rows.widthRow()->valueText(), QStringLiteral("45%"));

  m.rows.marginRow()->edit(0.04);
  m.rows.widthRow()->edit(0.22);
  m.rows.focusReactionRow()->edit(0.85);
  EXPECT_EQ(m.rows.marginRow()->valueText(), QStringLiteral("4%"));
  EXPECT_EQ(m.rows.widthRow()->valueText(), QStringLiteral("22%"));
  EXPECT_EQ(m.rows.focusReactionRow()->valueText(), QStringLiteral("85%"));
}

TEST(CameraPiPInspectorRowsTest, EachRowWritesItsOwnFieldAsOneStep) {
  const CameraPiPStyle start = camera(true, CameraPiPLayoutMode::focusAware);
  struct Case {
    const char* name;
    std::function<void(CameraPiPInspectorRows&)> act;
    std::function<void(CameraPiPStyle&)> expected;
  };
  const std::vector<Case> cases{
      {"corner", [](auto& r) { r.cornerRow()->choose("topLeft"); }, [](auto& s) { s.anchor = CameraPiPAnchor::topLeft; }},
      {"shape", [](auto& r) { r.shapeRow()->choose("circle"); }, [](auto& s) { s.shape = CameraPiPShape::circle; }},
      {"layout", [](auto& r) { r.layoutRow()->choose("fixed"); },
       [](auto& s) { s.layoutMode = CameraPiPLayoutMode::fixed; }},
      {"width", [](auto& r) { r.widthRow()->edit(0.3); }, [](auto& s) { s.widthFraction = 0.3; }},
      {"margin", [](auto& r) { r.marginRow()->edit(0.1); }, [](auto& s) { s.marginFraction = 0.1; }},
      {"reaction", [](auto& r) { r.focusReactionRow()->edit(0.2); }, [](auto& s) { s.focusReactionStrength = 0.2; }},
      {"backdrop", [](auto& r) { r.backdropRow()->choose("glow"); },
       [](auto& s) { s.backgroundTreatment = CameraPiPBackgroundTreatment::glow; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Module m(start);
    c.act(m.rows);
    CameraPiPStyle expected = start;
    c.expected(expected);
    EXPECT_EQ(m.model->cameraPiPStyle(), expected);
    m.model->undo();
    EXPECT_FALSE(m.model->canUndo());
  }
}

}  // namespace camera_pip_inspector_rows_test
}  // namespace zividadaz::app
