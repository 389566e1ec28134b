#include "app/shell/presenters/TrayMenuModel.h"

#include <algorithm>
#include <utility>

namespace zividadaz::app {

std::vector<TrayMenuModel::Row> TrayMenuModel::rows(const State& state) {
  std::vector<Row> rows;
  const Row divider{.isDivider = true, .text = {}, .enabled = true, .action = Action::none, .id = {}};
  const auto entry = [](std::string text, Action action, bool enabled = true, std::string id = {}) {
    return Row{.isDivider = false, .text = std::move(text), .enabled = enabled, .action = action, .id = std::move(id)};
  };
  if (state.isRecording) {
    rows.push_back(entry("Stop Recording", Action::stopRecording));
  } else {
    rows.push_back(entry("Open Zividadaz", Action::openMainWindow));
  }
  rows.push_back(entry("Quick Capture", Action::quickCapture,
                       !state.isRecording && !state.isBusy && state.hasArmedCaptureSource));

  // A preset supplies its own source, so its entry does not wait for an armed one.
  if (!state.presets.empty()) {
    rows.push_back(divider);
    const std::size_t count = std::min(state.presets.size(), kMaximumPresets);
    for (std::size_t index = 0; index < count; ++index) {
      const RecordingLauncherPreset& preset = state.presets[index];
      rows.push_back(entry("Launch " + preset.name, Action::launchPreset, !state.isRecording && !state.isBusy,
                           preset.id.toString()));
    }
  }
  if (!state.recentTargets.empty()) {
    rows.push_back(divider);
    const std::size_t count = std::min(state.recentTargets.size(), kMaximumRecentTargets);
    for (std::size_t index = 0; index < count; ++index) {
      const RecordingLauncherRecentTarget& target = state.recentTargets[index];
      // Another source mid-take would describe what is not being recorded.
      rows.push_back(entry(target.title, Action::applyRecentTarget, !state.isRecording && !state.isBusy, target.id));
    }
  }
  rows.push_back(divider);
  rows.push_back(entry("Open Main Window", Action::openMainWindow));
  rows.push_back(entry("Settings\u2026", Action::openSettings));
  // With the windows closed the tray is the only way out.
  rows.push_back(divider);
  rows.push_back(entry("Quit", Action::quit));
  return rows;
}

const char* TrayMenuModel::symbolName(bool isRecording) {
  return isRecording ? "record.circle.fill" : "record.circle";
}

}  // namespace zividadaz::app
