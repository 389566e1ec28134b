// The Cursor module's rows: what a project with the system cursor in its movie takes away, which
// rows come and go with the style, how stored values outside a stepper's range show, and that
// every row writes its own field through one setter.
#include <gtest/gtest.h>

#include <QSignalSpy>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/editor/inspector/looks/CursorInspectorRows.h"
#include "tests/app/editor/InspectorRowsFixture.h"

namespace zividadaz::app {
namespace cursor_inspector_rows_test {

using zividadaz::testing::InspectorRowsFixture;

// A workspace over a stored cursor style, with the presenter following it.
// A workspace over a stored cursor style, with the presenter following it.
struct Module : InspectorRowsFixture<CursorInspectorRows> {
  explicit Module(const CursorStyle& style, bool cursorExcluded = true)
      : InspectorRowsFixture(edits(style), cursorExcluded) {}
  static EditsDocument edits(const CursorStyle& style) {
    EditsDocument document;
    document.timeline.cursorTrack.style = style;
    return document;
  }
};

// The rows that only shape the drawn cursor.
std::vector<InspectorRow*> drawnCursorRows(const CursorInspectorRows& rows) {
  return {rows.bodyRow(), rows.cursorTypeRow(), rows.manualGlyphRow(), rows.hideDuringFocusRow(),
          rows.idleDelayRow(), rows.fadeDurationRow()};
}

std::vector<std::string> labels(const InspectorChoiceRow& row) {
  std::vector<std::string> texts;
  for (const InspectorChoice& choice : row.choices()) texts.push_back(choice.label);
  return texts;
}

TEST(CursorInspectorRowsTest, ANativeCursorShowsTheNoticeAndWithholdsTheDrawnCursorRows) {
  // A style that would show every conditional row in a project without the system cursor.
  CursorStyle style;
  style.hideWhenIdle = true;
  style.glyphSelectionMode = CursorGlyphSelectionMode::manual;
  for (const bool hideWhenIdle : {true, false}) {
    SCOPED_TRACE(hideWhenIdle);
    style.hideWhenIdle = hideWhenIdle;
    Module m(style, /*cursorExcluded=*/false);
    EXPECT_TRUE(m.model->cursorExcluded() == false);
    EXPECT_TRUE(m.rows.showsNotice());
    EXPECT_TRUE(m.rows.hideWhenIdleRow()->present());
    EXPECT_TRUE(m.rows.hideWhenIdleRow()->disabled());
    EXPECT_EQ(m.rows.hideWhenIdleRow()->on(), hideWhenIdle);
    for (InspectorRow* row : drawnCursorRows(m.rows)) {
      SCOPED_TRACE(row->title().toStdString());
      EXPECT_FALSE(row->present());
    }
    // What stays: size, smoothing, cleanup, type hold, end behaviour and the highlight and trail.
    for (InspectorRow* row : std::vector<InspectorRow*>{m.rows.sizeRow(), m.rows.smoothingRow(),
                                                        m.rows.shakeCleanupRow(), m.rows.typeHoldRow(),
                                                        m.rows.endBehaviorRow(), m.rows.highlightDurationRow(),
                                                        m.rows.trailLengthRow()}) {
      SCOPED_TRACE(row->title().toStdString());
      EXPECT_TRUE(row->present());
    }
    // The disabled switch ignores a write.
    m.rows.hideWhenIdleRow()->toggle(!hideWhenIdle);
    EXPECT_EQ(m.model->cursorStyle().hideWhenIdle, hideWhenIdle);
    EXPECT_FALSE(m.model->canUndo());
  }
}

TEST(CursorInspectorRowsTest, WithoutTheSystemCursorTheIdlePairAndManualGlyphFollowTheirChoices) {
  CursorStyle style;
  style.hideWhenIdle = false;
  style.glyphSelectionMode = CursorGlyphSelectionMode::automatic;
  Module m(style);
  EXPECT_FALSE(m.rows.showsNotice());
  EXPECT_FALSE(m.rows.hideWhenIdleRow()->disabled());
  EXPECT_TRUE(m.rows.bodyRow()->present());
  EXPECT_TRUE(m.rows.cursorTypeRow()->present());
  EXPECT_TRUE(m.rows.hideDuringFocusRow()->present());
  EXPECT_FALSE(m.rows.hideDuringFocusRow()->disabled());
  EXPECT_FALSE(m.rows.idleDelayRow()->present());
  EXPECT_FALSE(m.rows.manualGlyphRow()->present());

  m.rows.hideWhenIdleRow()->toggle(true);
  EXPECT_TRUE(m.rows.hideWhenIdleRow()->on());
  EXPECT_TRUE(m.rows.idleDelayRow()->present());
  EXPECT_TRUE(m.rows.fadeDurationRow()->present());

  m.rows.cursorTypeRow()->choose(QStringLiteral("manual"));
  ASSERT_TRUE(m.rows.manualGlyphRow()->present());
  EXPECT_EQ(labels(*m.rows.manualGlyphRow()),
            (std::vector<std::string>{"Arrow", "Pointing Hand", "Crosshair", "I-Beam", "Open Hand", "Closed Hand",
                                      "Context Menu", "Alias", "Copy", "Not Allowed", "Zoom In", "Zoom Out",
                                      "Resize Horizontal", "Resize Vertical", "Resize Diagonal NW-SE",
                                      "Resize Diagonal NE-SW"}));
  m.rows.manualGlyphRow()->choose(QStringLiteral("contextualMenu"));
  EXPECT_EQ(m.model->cursorStyle().selectedGlyph, CursorGlyphKind::contextualMenu);
  EXPECT_EQ(m.rows.manualGlyphRow()->selectedLabel(), "Context Menu");
}

TEST(CursorInspectorRowsTest, PairsAndTheLoopWindowFollowTheirChipsWithoutWriting) {
  CursorStyle style;
  style.clickHighlightStyle = ClickHighlightStyle::ring;
  style.trailStyle = CursorTrailStyle::subtle;
  style.endBehavior = CursorEndBehavior::natural;
  style.clickHighlightDurationSeconds = 0.6;
  Module m(style);
  EXPECT_TRUE(m.rows.highlightDurationRow()->present());
  EXPECT_FALSE(m.rows.loopWindowRow()->present());

  m.rows.clickHighlightRow()->choose(QStringLiteral("none"));
  EXPECT_FALSE(m.rows.highlightDurationRow()->present());
  EXPECT_FALSE(m.rows.highlightIntensityRow()->present());
  m.rows.trailRow()->choose(QStringLiteral("none"));
  EXPECT_FALSE(m.rows.trailLengthRow()->present());
  EXPECT_FALSE(m.rows.trailIntensityRow()->present());
  m.rows.endBehaviorRow()->choose(QStringLiteral("loopTail"));
  EXPECT_TRUE(m.rows.loopWindowRow()->present());
  EXPECT_EQ(m.rows.endBehaviorRow()->selectedLabel(), "Loop");

  // Hidden rows keep their field, and show it again when they come back.
  m.rows.clickHighlightRow()->choose(QStringLiteral("halo"));
  EXPECT_TRUE(m.rows.highlightDurationRow()->present());
  EXPECT_EQ(m.rows.highlightDurationRow()->valueText(), QStringLiteral("0.60s"));
}

TEST(CursorInspectorRowsTest, StoredValuesOutsideAStepperShowAtTheBoundAndStayUntilTheUserSteps) {
  CursorStyle style;
  style.glyphStabilizationSeconds = 1.0;
  style.trailLengthSeconds = 0.05;
  style.idleHideAfterSeconds = 6;
  style.hideWhenIdle = true;
  Module m(style);
  struct Case {
    InspectorStepperRow* row;
    const char* text;
    bool canDecrease;
    bool canIncrease;
  };
  for (const Case& c : {Case{m.rows.typeHoldRow(), "0.80s", true, false},
                        Case{m.rows.trailLengthRow(), "0.10s", false, true},
                        Case{m.rows.idleDelayRow(), "4.0s", true, false}}) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.row->valueText(), QString::fromLatin1(c.text));
    EXPECT_EQ(c.row->canDecrease(), c.canDecrease);
    EXPECT_EQ(c.row->canIncrease(), c.canIncrease);
  }
  EXPECT_EQ(m.model->cursorStyle(), style);
  EXPECT_FALSE(m.model->canUndo());

  // A step goes from the shown bound, into the range.
  m.rows.typeHoldRow()->decrease();
  EXPECT_DOUBLE_EQ(m.model->cursorStyle().glyphStabilizationSeconds, 0.76);
  m.rows.idleDelayRow()->edit(9);
  EXPECT_EQ(m.model->cursorStyle().idleHideAfterSeconds, 4.0);
}

TEST(CursorInspectorRowsTest, StepsAddToTheStoredValueWithoutSnapping) {
  CursorStyle style;
  style.shakeReduction = 0.33;
  for (const auto& [up, text] : std::vector<std::pair<bool, const char*>>{{true, "38%"}, {false, "28%"}}) {
    SCOPED_TRACE(text);
    Module m(style);
    if (up) {
      m.rows.shakeCleanupRow()->increase();
    } else {
      m.rows.shakeCleanupRow()->decrease();
    }
    EXPECT_EQ(m.rows.shakeCleanupRow()->valueText(), QString::fromLatin1(text));
  }
}

TEST(CursorInspectorRowsTest, ValueTextsUseEachRowsFormat) {
  CursorStyle style;
  style.sizeMultiplier = 1.4;
  style.clickHighlightIntensity = 0.65;
  style.idleHideAfterSeconds = 1.2;
  style.glyphStabilizationSeconds = 0.18;
  style.hideWhenIdle = true;
  Module m(style);
  EXPECT_EQ(m.rows.sizeRow()->valueText(), QStringLiteral("1.4x"));
  EXPECT_EQ(m.rows.highlightIntensityRow()->valueText(), QStringLiteral("65%"));
  EXPECT_EQ(m.rows.idleDelayRow()->valueText(), QStringLiteral("1.2s"));
  EXPECT_EQ(m.rows.typeHoldRow()->valueText(), QStringLiteral("0.18s"));
}

TEST(CursorInspectorRowsTest, ChoiceRowsListTheirCasesWithTheirLabels) {
  Module m(CursorStyle{});
  struct Case {
    InspectorChoiceRow* row;
    std::vector<std::string> labels;
  };
  for (const Case& c : {Case{m.rows.clickHighlightRow(), {"None", "Ring", "Halo"}},
                        Case{m.rows.trailRow(), {"None", "Subtle", "Dynamic"}},
                        Case{m.rows.smoothingRow(), {"Off", "Low", "Medium", "High"}},
                        Case{m.rows.bodyRow(), {"Pointer", "Touch"}},
                        Case{m.rows.cursorTypeRow(), {"Auto", "Manual"}},
                        Case{m.rows.endBehaviorRow(), {"Natural", "Stop", "Loop"}}}) {
    SCOPED_TRACE(c.row->title().toStdString());
    EXPECT_EQ(labels(*c.row), c.labels);
  }
  std::vector<std::string> presets;
  for (const InspectorStepperPreset& preset : m.rows.sizeRow()->presets()) presets.push_back(preset.title);
  EXPECT_EQ(presets, (std::vector<std::string>{"Native", "Focus", "Large", "Stage"}));
}

// Every row reaches its own field: a crossed setter would change another one.
TEST(CursorInspectorRowsTest, EveryRowWritesItsOwnFieldInOneStep) {
  CursorStyle start;
  start.hideWhenIdle = true;
  start.endBehavior = CursorEndBehavior::loopTail;
  start.glyphSelectionMode = CursorGlyphSelectionMode::manual;
  start.sizeMultiplier = 1.4;
  start.shakeReduction = 0.3;
  start.glyphStabilizationSeconds = 0.2;
  start.endLoopDurationSeconds = 0.4;
  start.idleHideAfterSeconds = 1;
  start.idleFadeDurationSeconds = 0.3;
  start.clickHighlightDurationSeconds = 0.3;
  start.clickHighlightIntensity = 0.5;
  start.trailLengthSeconds = 0.5;
  start.trailIntensity = 0.5;
  struct Case {
    const char* name;
    std::function<void(CursorInspectorRows&)> act;
    std::function<void(CursorStyle&)> expected;
  };
  const std::vector<Case> cases{
      {"idle", [](auto& r) { r.hideWhenIdleRow()->toggle(false); }, [](auto& s) { s.hideWhenIdle = false; }},
      {"highlight", [](auto& r) { r.clickHighlightRow()->choose("halo"); },
       [](auto& s) { s.clickHighlightStyle = ClickHighlightStyle::halo; }},
      {"trail", [](auto& r) { r.trailRow()->choose("dynamic"); },
       [](auto& s) { s.trailStyle = CursorTrailStyle::dynamic; }},
      {"size", [](auto& r) { r.sizeRow()->edit(1.8); }, [](auto& s) { s.sizeMultiplier = 1.8; }},
      {"body", [](auto& r) { r.bodyRow()->choose("touch"); }, [](auto& s) { s.bodyStyle = CursorBodyStyle::touch; }},
      {"smoothing", [](auto& r) { r.smoothingRow()->choose("high"); },
       [](auto& s) { s.smoothing = CursorSmoothingPreset::high; }},
      {"shake", [](auto& r) { r.shakeCleanupRow()->edit(0.65); }, [](auto& s) { s.shakeReduction = 0.65; }},
      {"type hold", [](auto& r) { r.typeHoldRow()->edit(0.4); }, [](auto& s) { s.glyphStabilizationSeconds = 0.4; }},
      {"cursor type", [](auto& r) { r.cursorTypeRow()->choose("automatic"); },
       [](auto& s) { s.glyphSelectionMode = CursorGlyphSelectionMode::automatic; }},
      {"glyph", [](auto& r) { r.manualGlyphRow()->choose("iBeam"); },
       [](auto& s) { s.selectedGlyph = CursorGlyphKind::iBeam; }},
      {"focus", [](auto& r) { r.hideDuringFocusRow()->toggle(true); }, [](auto& s) { s.hideDuringZoomSegments = true; }},
      {"end", [](auto& r) { r.endBehaviorRow()->choose("stop"); }, [](auto& s) { s.endBehavior = CursorEndBehavior::stop; }},
      {"loop", [](auto& r) { r.loopWindowRow()->edit(0.8); }, [](auto& s) { s.endLoopDurationSeconds = 0.8; }},
      {"idle delay", [](auto& r) { r.idleDelayRow()->edit(2); }, [](auto& s) { s.idleHideAfterSeconds = 2; }},
      {"fade", [](auto& r) { r.fadeDurationRow()->edit(0.6); }, [](auto& s) { s.idleFadeDurationSeconds = 0.6; }},
      {"highlight duration", [](auto& r) { r.highlightDurationRow()->edit(0.9); },
       [](auto& s) { s.clickHighlightDurationSeconds = 0.9; }},
      {"highlight intensity", [](auto& r) { r.highlightIntensityRow()->edit(0.9); },
       [](auto& s) { s.clickHighlightIntensity = 0.9; }},
      {"trail length", [](auto& r) { r.trailLengthRow()->edit(0.9); }, [](auto& s) { s.trailLengthSeconds = 0.9; }},
      {"trail intensity", [](auto& r) { r.trailIntensityRow()->edit(0.9); }, [](auto& s) { s.trailIntensity = 0.9; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Module m(start);
    c.act(m.rows);
    CursorStyle expected = start;
    c.expected(expected);
    EXPECT_EQ(m.model->cursorStyle(), expected);
    EXPECT_TRUE(m.model->canUndo());
    m.model->undo();
    EXPECT_FALSE(m.model->canUndo());
  }
}

TEST(CursorInspectorRowsTest, ASelectedChipAgainRunsTheSetterButRecordsNoStep) {
  Module m(CursorStyle{});
  QSignalSpy refreshed(m.model.get(), &EditorWorkspaceModel::cursorStyleChanged);
  m.rows.clickHighlightRow()->choose(QStringLiteral("ring"));
  EXPECT_EQ(refreshed.count(), 1);
  EXPECT_FALSE(m.model->canUndo());
  // A key that no chip has writes nothing at all.
  m.rows.clickHighlightRow()->choose(QStringLiteral("sparkle"));
  EXPECT_EQ(refreshed.count(), 1);
}

TEST(CursorInspectorRowsTest, RowsFollowUndoAndAnotherWorkspace) {
  Module excluded(CursorStyle{});
  excluded.rows.sizeRow()->increase();
  EXPECT_EQ(excluded.rows.sizeRow()->valueText(), QStringLiteral("1.5x"));
  excluded.model->undo();
  EXPECT_EQ(excluded.rows.sizeRow()->valueText(), QStringLiteral("1.4x"));

  Module native(CursorStyle{}, false);
  excluded.rows.setWorkspace(native.model.get());
  EXPECT_TRUE(excluded.rows.showsNotice());
  EXPECT_FALSE(excluded.rows.bodyRow()->present());
  // The rows write to the workspace they follow now.
  excluded.rows.sizeRow()->increase();
  EXPECT_TRUE(native.model->canUndo());
  EXPECT_FALSE(excluded.model->canUndo());
}

}  // namespace cursor_inspector_rows_test
}  // namespace zividadaz::app
