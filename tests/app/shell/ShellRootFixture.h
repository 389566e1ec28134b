#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "app/shell/entry/RecorderRootState.h"
#include "tests/app/recorder/RecorderModelFixture.h"

namespace zividadaz::testing {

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
