#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "app/shell/entry/RecorderRootState.h"
#include "app/shell/entry/ShellActivity.h"
#include "tests/app/recorder/RecorderModelFixture.h"

namespace zividadaz::testing {

// A recorder whose states the test sets; a stop or a cancel is only noted, as the real ones
// report later through the states.
class ScriptedActivity final : public app::ShellActivity {
 public:
  bool recording = false;
  bool busy = false;
  bool exporting = false;
  int stops = 0;
  int cancels = 0;

  bool isRecording() const override { return recording; }
  bool isBusy() const override { return busy; }
  bool isExporting() const override { return exporting; }
  void stopRecording() override { ++stops; }
  void cancelExport() override { ++cancels; }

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

}  // namespace zividadaz::testing
