#pragma once

#include <string>

#include "app/design/color/PaletteColor.h"
#include "app/design/controls/StudioBadgeLook.h"
#include "app/recorder/stores/RecordingLauncherCaptureMode.h"

namespace zividadaz::app {

// The label shared by the source row and the display menu: an icon tile tinted `tint`, a title
// and a one-line subtitle.
struct LauncherSelectorLabel {
  PaletteColor tint = PaletteColor::accentStrong;
  std::string symbol;
  std::string title;
  std::string subtitle;

  friend bool operator==(const LauncherSelectorLabel&, const LauncherSelectorLabel&) = default;
};

// One mode button: selected when the model's mode is `mode`.
struct LauncherModeButton {
  std::string title;
  std::string symbol;
  RecordingLauncherCaptureMode mode = RecordingLauncherCaptureMode::source;
  bool isSelected = false;

  friend bool operator==(const LauncherModeButton&, const LauncherModeButton&) = default;
};

// One preset or recent-target card: `id` is what clicking it applies.
struct LauncherCard {
  std::string id;
  std::string firstLine;
  std::string secondLine;

  friend bool operator==(const LauncherCard&, const LauncherCard&) = default;
};

// Which capture option a chip switches.
enum class LauncherCaptureOption { microphone, camera, systemAudio };

// One capture option chip with what assistive technology reads of it.
struct LauncherToggleChip {
  LauncherCaptureOption option = LauncherCaptureOption::microphone;
  std::string title;
  std::string symbol;
  StudioBadgeTone tone = StudioBadgeTone::accent;
  bool isOn = false;
  // "checkmark.circle.fill" when on, else "circle".
  std::string stateSymbol;
  // The tone's colour when on, else `secondaryText`.
  PaletteColor foreground = PaletteColor::secondaryText;
  std::string accessibilityLabel;
  std::string accessibilityValue;
  std::string accessibilityHint;

  friend bool operator==(const LauncherToggleChip&, const LauncherToggleChip&) = default;
};

// One application of the system-audio exclusion list, by the application's `id`.
struct LauncherExclusionRow {
  std::string id;
  std::string name;
  bool isOn = false;

  friend bool operator==(const LauncherExclusionRow&, const LauncherExclusionRow&) = default;
};

// Which launcher controls respond. The preset and recent-target chips, the exclusion checkboxes,
// the teleprompter switch and the notes editor always do, also while capture is locked.
struct LauncherEnablement {
  bool modeButtons = false;
  bool sourceRow = false;
  bool displayMenu = false;
  bool selectArea = false;
  bool useFullSource = false;
  bool presetName = false;
  bool savePreset = false;
  bool captureOptions = false;

  friend bool operator==(const LauncherEnablement&, const LauncherEnablement&) = default;
};

// Which optional sections and controls the launcher shows.
struct LauncherSections {
  bool showsSourceRow = true;
  bool showsAreaPanel = false;
  bool showsUseFullSource = false;
  bool showsPresetChips = false;
  bool showsExclusions = false;
  bool showsRecentTargets = false;

  friend bool operator==(const LauncherSections&, const LauncherSections&) = default;
};

}  // namespace zividadaz::app
