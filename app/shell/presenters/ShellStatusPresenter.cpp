#include "app/shell/presenters/ShellStatusPresenter.h"

#include <algorithm>
#include <cmath>

namespace zividadaz::app::ShellStatusPresenter {

ShellBadge statusDockStage(const RecorderShellSnapshot& snapshot, RecorderRootTab selectedTab) {
  if (snapshot.errorMessage) return {QStringLiteral("ATTENTION"), StudioBadgeTone::danger};
  if (snapshot.isExporting) return {QStringLiteral("EXPORT"), StudioBadgeTone::cool};
  if (snapshot.isRecording) {
    return {QStringLiteral("RECORDING"),
            snapshot.isRecordingPaused ? StudioBadgeTone::warning : StudioBadgeTone::danger};
  }
  if (snapshot.isCountingDown()) return {QStringLiteral("ARMED"), StudioBadgeTone::warning};
  if (selectedTab == RecorderRootTab::editor) {
    return snapshot.hasEditorWorkspace ? ShellBadge{QStringLiteral("EDITING"), StudioBadgeTone::accent}
                                       : ShellBadge{QStringLiteral("EDITOR"), StudioBadgeTone::neutral};
  }
  if (snapshot.hasArmedSource()) return {QStringLiteral("READY"), StudioBadgeTone::success};
  return {QStringLiteral("SETUP"), StudioBadgeTone::neutral};
}

HeaderRuntime headerRuntime(const RecorderShellSnapshot& snapshot) {
  if (snapshot.isRecording) return {snapshot.recordingElapsedLabel, PaletteColor::danger};
  if (snapshot.countdownRemainingSeconds) {
    return {QStringLiteral("T-%1s").arg(*snapshot.countdownRemainingSeconds), PaletteColor::warning};
  }
  if (snapshot.isExporting) return {exportPercentText(snapshot.exportProgress), PaletteColor::accentCool};
  return {std::nullopt, PaletteColor::secondaryText};
}

QString exportPercentText(double exportProgress) {
  // A millionth of a percent absorbs the binary rounding of the product and nothing more.
  constexpr double kRoundingSlack = 1e-6;
  const double percent = std::isfinite(exportProgress) ? exportProgress * 100 : 0;
  const double whole = std::floor(std::clamp(percent, 0.0, 100.0) + kRoundingSlack);
  return QStringLiteral("%1%").arg(static_cast<int>(std::min(whole, 100.0)));
}

}  // namespace zividadaz::app::ShellStatusPresenter
