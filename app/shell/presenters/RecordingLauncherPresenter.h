#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <QString>

#include "app/recorder/capture/CaptureSourceOption.h"
#include "app/recorder/stores/RecordingLauncherAreaSelection.h"
#include "app/shell/presenters/RecordingLauncherPresentation.h"
#include "app/shell/presenters/RecordingLauncherState.h"
#include "engine/support/values/Rect2D.h"

// The recording launcher's decisions, as pure functions of the model's state: what each control
// shows, which controls respond, and what the mode buttons and the display menu arm. The launcher's
// view model calls them on every change of the model.
namespace zividadaz::app::RecordingLauncherPresenter {

// The preset and recent-target rails show at most this many cards.
inline constexpr std::size_t kMaxLauncherCards = 6;
// The area armed when a display without bounds is picked.
inline constexpr Rect2D kFallbackArea{0, 0, 1280, 720};

// "Source" and "Area", in this order.
std::array<LauncherModeButton, 2> modeButtons(const RecordingLauncherState& state);
// The source id the "Source" button selects besides switching the mode: the first listed
// source's id (or "") when none is selected, else none (the selection stays).
std::optional<std::string> sourceIDForSourceMode(const RecordingLauncherState& state);

// The source row's label.
LauncherSelectorLabel sourceRow(const RecordingLauncherState& state);
// Its second line, from the armed source.
std::string sourceSelectionDetail(const RecordingLauncherState& state);

// The listed displays, in list order.
std::vector<CaptureSourceOption> displaySources(std::span<const CaptureSourceOption> sources);
// The display an area selection starts on: the armed area's display (none when it is no longer
// listed), else the selected source when it is a display, else the first display.
std::optional<CaptureSourceOption> preferredAreaDisplaySource(const RecordingLauncherState& state);
// The display menu's label.
LauncherSelectorLabel displayMenu(const RecordingLauncherState& state);
// "Select Area", or "Reselect Area" while an area is armed.
std::string selectAreaTitle(const RecordingLauncherState& state);
// The area armed when `display` is picked in the menu: an armed area keeps its size and its place
// relative to its display, moved onto `display` and kept inside it; otherwise the display's bounds
// (1280 x 720 at the origin when it has none).
RecordingLauncherAreaSelection menuArea(const RecordingLauncherState& state, const CaptureSourceOption& display);
// `rect` (standardised) moved by the difference of the two displays' origins and then kept
// inside `to`, shrunk to its size when larger. Without `from` (the old display is not known) the
// whole of `to`.
Rect2D relocatedArea(const Rect2D& rect, const std::optional<Rect2D>& from, const Rect2D& to);

// The first six presets, newest first, and the first six recent targets.
std::vector<LauncherCard> presetCards(const RecordingLauncherState& state);
std::vector<LauncherCard> recentTargetCards(const RecordingLauncherState& state);
// Whether "Save Preset" may save `draftName`: not while capture is locked, nor a name that is
// empty once trimmed (the model trims it the same way).
bool canSavePreset(const QString& draftName, bool captureControlsLocked);

// Microphone, camera and system audio, in this order.
std::array<LauncherToggleChip, 3> captureOptionChips(const RecordingLauncherState& state);
// "Toggle " + the title in lower case + " for the next recording.".
std::string chipAccessibilityHint(const std::string& title);
// The colour a badge tone stands for on the launcher's chips.
PaletteColor toneColour(StudioBadgeTone tone);

// One row per application offered for exclusion, in the model's order; an application without
// a bundle identifier is never shown excluded.
std::vector<LauncherExclusionRow> exclusionRows(const RecordingLauncherState& state);

LauncherEnablement enablement(const RecordingLauncherState& state, const QString& presetDraftName);
LauncherSections sections(const RecordingLauncherState& state);

}  // namespace zividadaz::app::RecordingLauncherPresenter
