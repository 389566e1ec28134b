#pragma once

#include <optional>

#include <QString>

#include "app/design/controls/StudioButtonLook.h"
#include "app/shell/presenters/RecorderShellSnapshot.h"
#include "app/shell/presenters/ShellStatusTexts.h"

// The Record tab's control deck and the two texts it lends the guidance line: which hero control
// shows and which controls are enabled, the most urgent model message, the one-sentence summary of
// what the recorder does, and the detail line under the recording clock.
namespace zividadaz::app::RecordControlsPresenter {

enum class PrimaryRecordControl { start, cancelCountdown, stop };

struct HeroControl {
  PrimaryRecordControl control = PrimaryRecordControl::start;
  QString title;
  QString subtitle;
  StudioButtonTone tone = StudioButtonTone::destructive;
  bool isRecording = false;
  bool isEnabled = false;

  friend bool operator==(const HeroControl&, const HeroControl&) = default;
};

// The deck for one model state: the hero control, and either Quick Capture (while not recording)
// or the clock, detail and Mark (while recording). Cancel Countdown is never disabled.
struct DeckState {
  HeroControl hero;
  bool showsRecordingActions = false;
  bool isQuickCaptureEnabled = false;
  bool isMarkEnabled = false;

  friend bool operator==(const DeckState&, const DeckState&) = default;
};
DeckState deckState(const RecorderShellSnapshot& snapshot);

// The first non-empty of the error (danger), the export recovery message (warning) and the
// capture validation summary (secondaryText); none otherwise.
std::optional<ShellColouredText> footerDetail(const RecorderShellSnapshot& snapshot);

// The status sentence: the footer detail, else the countdown, the preflight summary, the armed
// source or the hint while not recording, else the live recording with its markers.
QString masterStatusSummary(const RecorderShellSnapshot& snapshot);

// The line under the recording clock: the footer detail, else the marker count (" markers
// captured." for every count) or the invitation to drop markers, in secondaryText.
ShellColouredText recordingDetail(const RecorderShellSnapshot& snapshot);

}  // namespace zividadaz::app::RecordControlsPresenter
