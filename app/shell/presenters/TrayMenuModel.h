#pragma once

#include <string>
#include <vector>

#include "app/recorder/stores/RecordingLauncherPreset.h"
#include "app/recorder/stores/RecordingLauncherRecentTarget.h"

namespace zividadaz::app {

// The tray item's menu as plain rows, a pure function of what the recorder publishes; the tray
// adapter turns each row into a menu entry and each action into a model or window call.
struct TrayMenuModel {
  static constexpr std::size_t kMaximumPresets = 4;
  static constexpr std::size_t kMaximumRecentTargets = 3;
  // The countdown every tray action arms.
  static constexpr int kCountdownSeconds = 3;

  enum class Action {
    stopRecording,
    openMainWindow,
    quickCapture,
    launchPreset,
    applyRecentTarget,
    openSettings,
    quit,
    none,
  };

  struct Row {
    // A divider carries no text and no action.
    bool isDivider = false;
    std::string text;
    bool enabled = true;
    Action action = Action::none;
    // The preset's id (upper-case text) or the recent target's id; empty otherwise.
    std::string id;

    friend bool operator==(const Row&, const Row&) = default;
  };

  // What the menu reads of the recorder.
  struct State {
    bool isRecording = false;
    bool isBusy = false;
    bool hasArmedCaptureSource = false;
    std::vector<RecordingLauncherPreset> presets;
    std::vector<RecordingLauncherRecentTarget> recentTargets;
  };

  static std::vector<Row> rows(const State& state);

  // The tray icon's symbol: filled while recording.
  static const char* symbolName(bool isRecording);
};

}  // namespace zividadaz::app
