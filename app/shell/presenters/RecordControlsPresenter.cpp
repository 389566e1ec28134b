#include "app/shell/presenters/RecordControlsPresenter.h"

namespace zividadaz::app::RecordControlsPresenter {

namespace {

bool hasText(const std::optional<QString>& text) { return text && !text->isEmpty(); }

HeroControl heroControl(const RecorderShellSnapshot& snapshot) {
  if (snapshot.isRecording) {
    return {PrimaryRecordControl::stop, QStringLiteral("Stop Recording"),
            QStringLiteral("Finish the take and open the editor."), StudioButtonTone::destructive, true,
            !snapshot.isBusy};
  }
  if (snapshot.isCountingDown()) {
    return {PrimaryRecordControl::cancelCountdown, QStringLiteral("Cancel Countdown"),
            QStringLiteral("Disarm the recorder before capture begins."), StudioButtonTone::secondary, false, true};
  }
  return {PrimaryRecordControl::start, QStringLiteral("Start Recording"),
          QStringLiteral("Begin a new capture on the armed source."), StudioButtonTone::destructive, false,
          !snapshot.isBusy && snapshot.hasArmedSource()};
}

}  // namespace

DeckState deckState(const RecorderShellSnapshot& snapshot) {
  DeckState state;
  state.hero = heroControl(snapshot);
  state.showsRecordingActions = snapshot.isRecording;
  state.isQuickCaptureEnabled =
      !snapshot.isRecording && !snapshot.isBusy && !snapshot.isCountingDown() && snapshot.hasArmedSource();
  state.isMarkEnabled = snapshot.isRecording && !snapshot.isBusy;
  return state;
}

std::optional<ShellColouredText> footerDetail(const RecorderShellSnapshot& snapshot) {
  if (hasText(snapshot.errorMessage)) return ShellColouredText{*snapshot.errorMessage, PaletteColor::danger};
  if (hasText(snapshot.exportRecoveryMessage)) {
    return ShellColouredText{*snapshot.exportRecoveryMessage, PaletteColor::warning};
  }
  if (hasText(snapshot.captureValidationSummary)) {
    return ShellColouredText{*snapshot.captureValidationSummary, PaletteColor::secondaryText};
  }
  return std::nullopt;
}

QString masterStatusSummary(const RecorderShellSnapshot& snapshot) {
  if (std::optional<ShellColouredText> detail = footerDetail(snapshot)) return std::move(detail->text);
  if (!snapshot.isRecording) {
    if (snapshot.countdownRemainingSeconds) {
      const int seconds = *snapshot.countdownRemainingSeconds;
      // One multi-argument call: a title holding "%2" must stay as typed.
      return QStringLiteral("%1 starts in %2 second%3.")
          .arg(snapshot.armedSourceTitle.value_or(QStringLiteral("the selected source")), QString::number(seconds),
               seconds == 1 ? QString() : QStringLiteral("s"));
    }
    if (hasText(snapshot.preflightSummary)) return *snapshot.preflightSummary;
    if (snapshot.armedSourceTitle) return *snapshot.armedSourceTitle + QStringLiteral(" is armed.");
    return snapshot.selectedCaptureMode == RecordingLauncherCaptureMode::area
               ? QStringLiteral("Pick a display, drag an area, then record.")
               : QStringLiteral("Pick a display or window, then record.");
  }
  const std::size_t markers = snapshot.recordingMarkerCount;
  const QString markerPart = markers == 0 ? QStringLiteral("No markers.")
                                          : QStringLiteral("%1 marker%2.")
                                                .arg(markers)
                                                .arg(markers == 1 ? QString() : QStringLiteral("s"));
  return QStringLiteral("%1 live at %2. %3")
      .arg(snapshot.armedSourceTitle.value_or(QStringLiteral("Capture")), snapshot.recordingElapsedLabel, markerPart);
}

ShellColouredText recordingDetail(const RecorderShellSnapshot& snapshot) {
  if (std::optional<ShellColouredText> detail = footerDetail(snapshot)) return std::move(*detail);
  if (snapshot.recordingMarkerCount > 0) {
    return {QStringLiteral("%1 markers captured.").arg(snapshot.recordingMarkerCount), PaletteColor::secondaryText};
  }
  return {QStringLiteral("Drop markers now and trim later."), PaletteColor::secondaryText};
}

}  // namespace zividadaz::app::RecordControlsPresenter
