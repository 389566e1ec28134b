// The top bar's stage badge and runtime label over model snapshots: every row of both priority
// lists, where the two lists disagree on order, and the export percentage's rounding.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "app/shell/presenters/ShellStatusPresenter.h"

namespace zividadaz::app {
namespace shell_status_presenter_test {

using Tone = StudioBadgeTone;

RecorderShellSnapshot snapshotWith(const std::function<void(RecorderShellSnapshot&)>& change) {
  RecorderShellSnapshot snapshot;
  snapshot.recordingElapsedLabel = QStringLiteral("01:05");
  change(snapshot);
  return snapshot;
}

void recording(RecorderShellSnapshot& s) { s.isRecording = true; }
void paused(RecorderShellSnapshot& s) {
  s.isRecording = true;
  s.isRecordingPaused = true;
}
void exporting(RecorderShellSnapshot& s) {
  s.isExporting = true;
  s.exportProgress = 0.427;
}
void armed(RecorderShellSnapshot& s) { s.armedSourceTitle = QStringLiteral("Display 1"); }

TEST(ShellStatusPresenterTest, StageAndRuntimeFollowTheirOwnPriorityLists) {
  struct Case {
    std::string name;
    std::function<void(RecorderShellSnapshot&)> change;
    RecorderRootTab tab;
    ShellBadge stage;
    std::optional<QString> label;
    PaletteColor colour;
  };
  const std::vector<Case> cases{
      {"error while exporting and recording",
       [](RecorderShellSnapshot& s) {
         s.errorMessage = QStringLiteral("Disk full.");
         exporting(s);
         recording(s);
       },
       RecorderRootTab::record, {"ATTENTION", Tone::danger}, QStringLiteral("01:05"), PaletteColor::danger},
      {"empty error still counts as set", [](RecorderShellSnapshot& s) { s.errorMessage = QString(""); },
       RecorderRootTab::record, {"ATTENTION", Tone::danger}, std::nullopt, PaletteColor::secondaryText},
      {"exporting while recording: stage says export, label the clock",
       [](RecorderShellSnapshot& s) {
         exporting(s);
         recording(s);
       },
       RecorderRootTab::record, {"EXPORT", Tone::cool}, QStringLiteral("01:05"), PaletteColor::danger},
      {"exporting", exporting, RecorderRootTab::record, {"EXPORT", Tone::cool}, QStringLiteral("42%"),
       PaletteColor::accentCool},
      {"recording", recording, RecorderRootTab::record, {"RECORDING", Tone::danger}, QStringLiteral("01:05"),
       PaletteColor::danger},
      {"paused", paused, RecorderRootTab::editor, {"RECORDING", Tone::warning}, QStringLiteral("01:05"),
       PaletteColor::danger},
      {"countdown 3", [](RecorderShellSnapshot& s) { s.countdownRemainingSeconds = 3; }, RecorderRootTab::record,
       {"ARMED", Tone::warning}, QStringLiteral("T-3s"), PaletteColor::warning},
      {"countdown while exporting: stage armed after export, label countdown first",
       [](RecorderShellSnapshot& s) {
         exporting(s);
         s.countdownRemainingSeconds = 2;
       },
       RecorderRootTab::record, {"EXPORT", Tone::cool}, QStringLiteral("T-2s"), PaletteColor::warning},
      {"editor tab with workspace",
       [](RecorderShellSnapshot& s) {
         s.hasEditorWorkspace = true;
         armed(s);
       },
       RecorderRootTab::editor, {"EDITING", Tone::accent}, std::nullopt, PaletteColor::secondaryText},
      {"editor tab without workspace", armed, RecorderRootTab::editor, {"EDITOR", Tone::neutral}, std::nullopt,
       PaletteColor::secondaryText},
      {"armed on the record tab, workspace open",
       [](RecorderShellSnapshot& s) {
         s.hasEditorWorkspace = true;
         armed(s);
       },
       RecorderRootTab::record, {"READY", Tone::success}, std::nullopt, PaletteColor::secondaryText},
      {"idle unarmed", [](RecorderShellSnapshot&) {}, RecorderRootTab::record, {"SETUP", Tone::neutral},
       std::nullopt, PaletteColor::secondaryText},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const RecorderShellSnapshot snapshot = snapshotWith(c.change);
    const ShellBadge stage = ShellStatusPresenter::statusDockStage(snapshot, c.tab);
    EXPECT_EQ(stage.title.toStdString(), c.stage.title.toStdString());
    EXPECT_EQ(stage.tone, c.stage.tone);
    const ShellStatusPresenter::HeaderRuntime runtime = ShellStatusPresenter::headerRuntime(snapshot);
    EXPECT_EQ(runtime.label, c.label);
    EXPECT_EQ(runtime.colour, c.colour);
  }
}

TEST(ShellStatusPresenterTest, ExportPercentIsRoundedDownWithoutLosingAWholePercentToBinaryRounding) {
  const std::vector<std::pair<double, std::string>> cases{
      {0.427, "42%"}, {0.29, "29%"}, {0.57, "57%"}, {0.999, "99%"}, {1.0, "100%"},
      {0.0, "0%"},    {-0.2, "0%"},  {1.7, "100%"}, {std::numeric_limits<double>::quiet_NaN(), "0%"},
  };
  for (const auto& [fraction, text] : cases) {
    SCOPED_TRACE(fraction);
    EXPECT_EQ(ShellStatusPresenter::exportPercentText(fraction).toStdString(), text);
  }
}

}  // namespace shell_status_presenter_test
}  // namespace zividadaz::app
