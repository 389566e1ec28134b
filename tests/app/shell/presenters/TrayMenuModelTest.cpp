// The tray menu's rows from the recorder's state: which entries show, in which order, and which
// are enabled.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/shell/presenters/TrayMenuModel.h"

namespace zividadaz::app {
namespace tray_menu_model_test {

using Action = TrayMenuModel::Action;

std::vector<RecordingLauncherPreset> presets(int count) {
  std::vector<RecordingLauncherPreset> made;
  for (int index = 0; index < count; ++index) {
    RecordingLauncherPreset preset;
    preset.id = *Uuid::parse("00000000-0000-0000-0000-00000000000" + std::to_string(index));
    preset.name = "Preset " + std::to_string(index);
    made.push_back(preset);
  }
  return made;
}

std::vector<RecordingLauncherRecentTarget> recents(int count) {
  std::vector<RecordingLauncherRecentTarget> made;
  for (int index = 0; index < count; ++index) {
    RecordingLauncherRecentTarget target;
    target.id = "recent-" + std::to_string(index);
    target.title = "Target " + std::to_string(index);
    made.push_back(target);
  }
  return made;
}

// The rows as "text" entries, "-" for a divider, "(off)" after a disabled one.
std::vector<std::string> texts(const std::vector<TrayMenuModel::Row>& rows) {
  std::vector<std::string> out;
  for (const auto& row : rows) out.push_back(row.isDivider ? "-" : row.text + (row.enabled ? "" : " (off)"));
  return out;
}

TEST(TrayMenuModelTest, PresetsAndRecentTargetsAreCutAndDividedAsListed) {
  struct Case {
    const char* name;
    int presetCount;
    int recentCount;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"nothing saved", 0, 0, {"Open Zividadaz", "Quick Capture", "-", "Open Main Window", "Settings\u2026", "-", "Quit"}},
      {"two presets", 2, 0,
       {"Open Zividadaz", "Quick Capture", "-", "Launch Preset 0", "Launch Preset 1", "-", "Open Main Window",
        "Settings\u2026", "-", "Quit"}},
      {"six presets show four", 6, 0,
       {"Open Zividadaz", "Quick Capture", "-", "Launch Preset 0", "Launch Preset 1", "Launch Preset 2",
        "Launch Preset 3", "-", "Open Main Window", "Settings\u2026", "-", "Quit"}},
      {"five recents show three", 0, 5,
       {"Open Zividadaz", "Quick Capture", "-", "Target 0", "Target 1", "Target 2", "-", "Open Main Window",
        "Settings\u2026", "-", "Quit"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TrayMenuModel::State state{.hasArmedCaptureSource = true,
                               .presets = presets(c.presetCount),
                               .recentTargets = recents(c.recentCount)};
    EXPECT_EQ(texts(TrayMenuModel::rows(state)), c.expected);
  }
}

TEST(TrayMenuModelTest, RecordingBusyAndUnarmedDisableWhatTheyMust) {
  struct Case {
    const char* name;
    bool isRecording;
    bool isBusy;
    bool armed;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"recording", true, false, true,
       {"Stop Recording", "Quick Capture (off)", "-", "Launch Preset 0 (off)", "-", "Target 0 (off)", "-",
        "Open Main Window", "Settings\u2026", "-", "Quit"}},
      {"busy", false, true, true,
       {"Open Zividadaz", "Quick Capture (off)", "-", "Launch Preset 0 (off)", "-", "Target 0 (off)", "-",
        "Open Main Window", "Settings\u2026", "-", "Quit"}},
      {"stopping", true, true, true,
       {"Stop Recording", "Quick Capture (off)", "-", "Launch Preset 0 (off)", "-", "Target 0 (off)", "-",
        "Open Main Window", "Settings\u2026", "-", "Quit"}},
      // A preset brings its own source.
      {"unarmed", false, false, false,
       {"Open Zividadaz", "Quick Capture (off)", "-", "Launch Preset 0", "-", "Target 0", "-", "Open Main Window",
        "Settings\u2026", "-", "Quit"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TrayMenuModel::State state{.isRecording = c.isRecording,
                               .isBusy = c.isBusy,
                               .hasArmedCaptureSource = c.armed,
                               .presets = presets(1),
                               .recentTargets = recents(1)};
    EXPECT_EQ(texts(TrayMenuModel::rows(state)), c.expected);
  }
}

TEST(TrayMenuModelTest, EntriesCarryTheirActionAndTheIdOfWhatTheyName) {
  TrayMenuModel::State state{.presets = presets(1), .recentTargets = recents(1)};
  const auto rows = TrayMenuModel::rows(state);
  EXPECT_EQ(rows[0].action, Action::openMainWindow);
  EXPECT_EQ(rows[1].action, Action::quickCapture);
  EXPECT_EQ(rows[3].action, Action::launchPreset);
  EXPECT_EQ(rows[3].id, "00000000-0000-0000-0000-000000000000");
  EXPECT_EQ(rows[5].action, Action::applyRecentTarget);
  EXPECT_EQ(rows[5].id, "recent-0");
  EXPECT_EQ(rows[rows.size() - 3].action, Action::openSettings);
  EXPECT_EQ(rows.back().action, Action::quit);

  state.isRecording = true;
  EXPECT_EQ(TrayMenuModel::rows(state)[0].action, Action::stopRecording);
  EXPECT_STREQ(TrayMenuModel::symbolName(true), "record.circle.fill");
  EXPECT_STREQ(TrayMenuModel::symbolName(false), "record.circle");
}

}  // namespace tray_menu_model_test
}  // namespace zividadaz::app
