// The derived texts and tone tables of the shell's panels, sheet, buttons and strips.
#include <gtest/gtest.h>

#include "app/shell/panels/CaptureSourcePickerTexts.h"
#include "app/shell/controls/ShellButtonLooks.h"
#include "app/shell/controls/ShellStripLook.h"
#include "app/shell/panels/WorkflowPanelTexts.h"

namespace zividadaz::app {
namespace shell_looks_test {

using Status = RecordSetupChecklistStep::Status;

TEST(ShellLooksTest, DetailLineJoinsNonEmptyItemsWithBullets) {
  struct Case {
    std::vector<std::string> items;
    std::string expected;
  };
  const Case cases[] = {
      {{}, "M"},
      {{""}, "M"},
      {{"a", "b"}, "M \u2022 a \u2022 b"},
      // Two empty items join to " • ", which is not empty.
      {{"", ""}, "M \u2022  \u2022 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(WorkflowPanelTexts::detailLine({WorkflowFeedbackTone::info, "T", "M", c.items, std::nullopt}), c.expected);
  }
}

TEST(ShellLooksTest, ChecklistSummaryCountsCompleteSteps) {
  auto steps = [](std::initializer_list<Status> statuses) {
    std::vector<RecordSetupChecklistStep> list;
    for (const Status status : statuses) list.push_back({"s", "t", "d", status, std::nullopt});
    return list;
  };
  using Badge = WorkflowPanelTexts::BadgeText;
  EXPECT_EQ(WorkflowPanelTexts::checklistSummaryBadge(
                steps({Status::complete, Status::pending, Status::complete, Status::pending})),
            (Badge{"2/4 complete", StudioBadgeTone::warning}));
  EXPECT_EQ(WorkflowPanelTexts::checklistSummaryBadge(steps({Status::complete, Status::complete})),
            (Badge{"Ready to record", StudioBadgeTone::success}));
  EXPECT_EQ(WorkflowPanelTexts::checklistSummaryBadge({}), (Badge{"Ready to record", StudioBadgeTone::success}));
}

TEST(ShellLooksTest, CardBadgesButtonsAndStepButtons) {
  using Action = WorkflowFeedbackAction;
  EXPECT_EQ(WorkflowPanelTexts::feedbackBadge(WorkflowFeedbackTone::danger).title, "Blocked");
  EXPECT_EQ(WorkflowPanelTexts::feedbackBadge(WorkflowFeedbackTone::info).tone, StudioBadgeTone::cool);
  EXPECT_EQ(WorkflowPanelTexts::feedbackActionButton(Action::cancelExport).tone, StudioButtonTone::destructive);
  // Linux has no Finder: the file manager reveals the movie.
  EXPECT_EQ(WorkflowPanelTexts::feedbackActionButton(Action::showLatestExportInFinder).title, "Show in File Manager");
  EXPECT_EQ(WorkflowPanelTexts::checklistButtonTitle(Action::grantScreenPermission), "Review");
  EXPECT_EQ(WorkflowPanelTexts::checklistButtonTitle(Action::chooseSource), "Choose");
  EXPECT_EQ(WorkflowPanelTexts::checklistButtonTitle(Action::cancelExport), "Open");
}

TEST(ShellLooksTest, PickerSummaryHeadingAndEmptyState) {
  CaptureSourcePickerPresentation one;
  one.matchingSourceCount = 1;
  one.displayCount = 1;
  EXPECT_EQ(CaptureSourcePickerTexts::sourceCountSummary(one), "1 matches \u2022 1 displays \u2022 0 windows");
  EXPECT_EQ(CaptureSourcePickerTexts::sourceCountSummary({}), "No matches");
  EXPECT_EQ(CaptureSourcePickerTexts::listHeading(""), "Available sources");
  EXPECT_EQ(CaptureSourcePickerTexts::listHeading("   "), "Search results");
  EXPECT_EQ(CaptureSourcePickerTexts::emptyState("").title, "No capture sources are available.");
  EXPECT_EQ(CaptureSourcePickerTexts::emptyState("x").title, "No sources match your search.");
  EXPECT_EQ(CaptureSourcePickerTexts::tileSymbol(CaptureSourceOption::Kind::area, false), "selection.pin.in.out");
  EXPECT_EQ(CaptureSourcePickerTexts::tileSymbol(CaptureSourceOption::Kind::window, true), "checkmark.circle.fill");
}

TEST(ShellLooksTest, HeroGlyphShadowAndFadeFollowToneRecordingAndEnabled) {
  struct Case {
    StudioButtonTone tone;
    bool recording;
    bool enabled;
    HeroGlyph glyph;
    double shadowOpacity;  // of the tone's shadow colour
    double opacity;
  };
  const Case cases[] = {
      {StudioButtonTone::secondary, false, true, HeroGlyph::xmark, 0.22, 1},
      {StudioButtonTone::secondary, true, true, HeroGlyph::pulsingSquare, 0.36, 1},
      {StudioButtonTone::cool, false, true, HeroGlyph::dot, 0.22, 1},
      {StudioButtonTone::primary, true, false, HeroGlyph::pulsingSquare, 0, 0.46},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.tone));
    const HeroRecordButtonLook look = heroRecordButtonLook(c.tone, c.recording, c.enabled);
    EXPECT_EQ(look.glyph, c.glyph);
    EXPECT_DOUBLE_EQ(look.opacity, c.opacity);
    EXPECT_DOUBLE_EQ(look.shadow.resolve(Appearance::light).alpha, c.shadowOpacity);
    EXPECT_DOUBLE_EQ(look.shadowRadius, c.recording ? 16 : 10);
    EXPECT_DOUBLE_EQ(look.shadowOffsetY, c.recording ? 9 : 6);
  }
  EXPECT_EQ(heroRecordButtonLook(StudioButtonTone::cool, false, true).shadow,
            DesignColor::palette(PaletteColor::accentStrong, 0.22));
  EXPECT_EQ(shellActionButtonLook(StudioButtonTone::ghost, false).opacity, 0.45);
  EXPECT_EQ(shellInkColour(StudioButtonTone::primary), DesignColor::fixed(kBlack, 0.82));
  EXPECT_EQ(shellInkColour(StudioButtonTone::destructive), DesignColor::palette(PaletteColor::primaryText));
  // On the accent fills, deep in the light appearance and pale in the dark one, the ink is white
  // or near-black: the hero's cool and destructive tones, the action button's cool tone and the
  // selected tab.
  for (const StudioButtonTone tone : {StudioButtonTone::cool, StudioButtonTone::destructive}) {
    SCOPED_TRACE(static_cast<int>(tone));
    const DesignColor ink = heroRecordButtonLook(tone, false, true).ink;
    EXPECT_EQ(ink.resolve(Appearance::light), kWhite);
    EXPECT_EQ(ink.resolve(Appearance::dark), kBlack.withOpacity(0.82));
  }
  EXPECT_EQ(shellActionButtonLook(StudioButtonTone::cool, true).ink.resolve(Appearance::light), kWhite);
  EXPECT_EQ(shellActionButtonLook(StudioButtonTone::destructive, true).ink, DesignColor::palette(PaletteColor::primaryText));
  EXPECT_EQ(workspaceTabButtonLook(true).foreground.resolve(Appearance::light), kWhite);
  EXPECT_EQ(workspaceTabButtonLook(true).foreground.resolve(Appearance::dark), kBlack.withOpacity(0.84));
}

TEST(ShellLooksTest, StripsPadAndInsetTheirRulesOnlyInARow) {
  const ShellStripLook readoutRow = shellStripLook(ShellStrip::readout, ShellStripAxis::horizontal);
  const ShellStripLook stepRow = shellStripLook(ShellStrip::workflowStep, ShellStripAxis::horizontal);
  const ShellStripLook readoutColumn = shellStripLook(ShellStrip::readout, ShellStripAxis::vertical);
  EXPECT_EQ(readoutRow.padding, 4);
  EXPECT_EQ(readoutRow.dividerInset, 6);
  EXPECT_EQ(stepRow.dividerInset, 8);
  EXPECT_EQ(readoutColumn.padding, 0);
  EXPECT_EQ(readoutColumn.dividerInset, 0);
  EXPECT_EQ(readoutRow.border, DesignColor::palette(PaletteColor::panelBorder, 0.32));
  EXPECT_EQ(stepRow.background.first, DesignColor::palette(PaletteColor::panelBackground, 0.24));
  EXPECT_EQ(readoutToneColour(StudioBadgeTone::neutral), DesignColor::palette(PaletteColor::primaryText));
}

}  // namespace shell_looks_test
}  // namespace zividadaz::app
