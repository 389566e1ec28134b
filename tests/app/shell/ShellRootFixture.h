#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <QQmlEngine>
#include <QQuickWindow>
#include <QSettings>

#include <filesystem>

#include "app/shell/desktop/AppearanceController.h"
#include "app/shell/desktop/FileRevealer.h"
#include "app/shell/desktop/FolderChooser.h"
#include "app/shell/quit/QuitCoordinator.h"
#include "app/shell/quit/ShellActivity.h"
#include "app/shell/root/RecorderRootState.h"
#include "app/shell/settings/SettingsWindowModel.h"
#include "app/shell/windows/WindowManager.h"
#include "tests/app/recorder/RecorderModelFixture.h"

namespace zividadaz::testing {

// A recorder whose states the test sets; a stop or a cancel is only noted, as the real ones
// report later through the states. A save waits in `pendingSave` until the test finishes it with
// `finishSave`.
class ScriptedActivity final : public app::ShellActivity {
 public:
  bool recording = false;
  bool busy = false;
  bool exporting = false;
  bool unsavedEdits = false;
  int stops = 0;
  int cancels = 0;
  int saves = 0;
  int immediateSaves = 0;
  int discardWarnings = 0;
  std::function<void(bool)> pendingSave;

  bool isRecording() const override { return recording; }
  bool isBusy() const override { return busy; }
  bool isExporting() const override { return exporting; }
  void stopRecording() override { ++stops; }
  void cancelExport() override { ++cancels; }
  bool hasUnsavedEdits() const override { return unsavedEdits; }
  void saveEdits(std::function<void(bool saved)> done) override {
    ++saves;
    pendingSave = std::move(done);
  }
  void saveEditsNow() override { ++immediateSaves; }
  void warnNextQuitDiscardsEdits() override { ++discardWarnings; }

  // Ends the waiting save: written, or failed (the edits stay unsaved).
  void finishSave(bool written) {
    if (written) unsavedEdits = false;
    std::exchange(pendingSave, nullptr)(written);
  }

  void set(bool isRecording, bool isBusy, bool isExporting) {
    recording = isRecording;
    busy = isBusy;
    exporting = isExporting;
    emit changed();
  }
};

// The composition root over the recorder model's fakes, in temporary folders, with a spy in every
// creator of the platform: what each was given, and every command the shell started.
struct ShellRootFixture {
  RecorderModelFixture recorder;

  std::optional<std::chrono::nanoseconds> cursorPollAsked;
  std::optional<std::pair<double, double>> syncValidatorAsked;
  std::optional<std::int64_t> diagnosticsAsked;
  std::optional<CaptureApplicationExclusionRule> catalogRuleAsked;
  int stops = 0;
  int quickCaptures = 0;

  app::RecorderRootPlatform platform();
  std::unique_ptr<app::RecorderRootState> makeRoot();
};

class ScriptedFolderChooser final : public app::FolderChoosing {
 public:
  std::optional<std::filesystem::path> answer;
  std::vector<std::filesystem::path> asked;
  // Runs while the user is asked, as a dialog's own event loop runs.
  std::function<void()> whileAsking;
  std::optional<std::filesystem::path> chooseFolder(const std::filesystem::path& startFolder) override {
    asked.push_back(startFolder);
    if (whileAsking) whileAsking();
    return answer;
  }
};

class RevealSpy final : public app::FileRevealing {
 public:
  std::vector<std::filesystem::path> revealed;
  void reveal(const std::filesystem::path& item) override { revealed.push_back(item); }
};

// The shell over the fakes: a root, a QML engine, the settings' collaborators, a scripted
// recorder activity for the close rule, and no tray unless the test says so.
struct Shell {
  ShellRootFixture fixture;
  std::unique_ptr<app::RecorderRootState> root = fixture.makeRoot();
  QQmlEngine engine;
  app::AppearanceController appearance{
      std::make_unique<QSettings>(QString::fromStdString((fixture.recorder.home / "settings.ini").string()),
                                  QSettings::IniFormat),
      [] { return std::optional<app::Appearance>(app::Appearance::light); }};
  ScriptedFolderChooser chooser;
  RevealSpy revealer;
  app::SettingsWindowModel settings{root->model(), root->exportRun(), appearance, chooser, revealer};
  ScriptedActivity activity;
  int quits = 0;
  app::QuitCoordinator quit{activity, [this] { ++quits; }};
  bool hasTray = false;
  std::unique_ptr<app::WindowManager> windows;

  Shell();

  // Opens the window and waits until it is on screen.
  QQuickWindow& openMain();
  QQuickWindow& openSettings();
};

}  // namespace zividadaz::testing
