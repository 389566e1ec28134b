#pragma once

#include <optional>

#include <QString>

#include "app/design/color/PaletteColor.h"
#include "app/shell/presenters/RecorderRootTab.h"
#include "app/shell/presenters/RecorderShellSnapshot.h"
#include "app/shell/presenters/ShellStatusTexts.h"

// The live status cluster of the main window's top bar: the stage badge and the runtime label
// beside it. Each is a fixed priority list whose first matching row wins.
namespace zividadaz::app::ShellStatusPresenter {

// "ATTENTION" while an error is set (even during an export or a recording), then "EXPORT",
// "RECORDING", "ARMED", "EDITING"/"EDITOR" on the Editor tab, "READY" with an armed source, else
// "SETUP".
ShellBadge statusDockStage(const RecorderShellSnapshot& snapshot, RecorderRootTab selectedTab);

// The elapsed time while recording (danger), "T-<n>s" while counting down (warning), the export's
// whole percentage while exporting (accentCool); otherwise no label (secondaryText). Recording is
// tested before the countdown and the export, unlike the stage.
struct HeaderRuntime {
  std::optional<QString> label;
  PaletteColor colour = PaletteColor::secondaryText;

  friend bool operator==(const HeaderRuntime&, const HeaderRuntime&) = default;
};
HeaderRuntime headerRuntime(const RecorderShellSnapshot& snapshot);

// An export's share done as "<n>%", n the fraction times 100 rounded down (0.427 reads 42%). A
// fraction whose product lands a hair under a whole number by binary rounding (0.29 * 100 is
// 28.999...) still reads that number; outside 0...1 or non-finite it is clamped.
QString exportPercentText(double exportProgress);

}  // namespace zividadaz::app::ShellStatusPresenter
