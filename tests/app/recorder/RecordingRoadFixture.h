#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/recorder/model/RecorderAppModel.h"
#include "engine/capture/coordinator/CaptureSyncValidator.h"
#include "engine/services/CapabilityServicing.h"
#include "tests/app/recorder/RecorderModelFixture.h"
#include "tests/fakes/FakeCaptureMediaProbe.h"

namespace zividadaz::testing {

// A machine whose answers the test sets: disk space, a microphone and a camera.
class ScriptedCapabilities final : public CapabilityServicing {
 public:
  std::int64_t freeBytes = 100'000'000'000;
  bool microphone = true;
  bool camera = true;

  ExportCapabilitySnapshot exportCapabilities() const override {
    return ExportCapabilitySnapshot::make({.cpuCoreCount = 8, .memoryGB = 16, .gate = {true}, .codecs = {}});
  }
  CameraCapabilitySnapshot cameraCapabilities() const override {
    return CameraCapabilitySnapshot{camera, camera ? 1 : 0, camera ? std::vector<std::string>{"Camera"} : std::vector<std::string>{}};
  }
  MicrophoneCapabilitySnapshot microphoneCapabilities() const override {
    return MicrophoneCapabilitySnapshot{microphone, microphone ? 1 : 0,
                                        microphone ? std::vector<std::string>{"Mic"} : std::vector<std::string>{}};
  }
  DiskCapacityCheck diskCapacity(const std::filesystem::path&, std::int64_t warning, std::int64_t failure) const override {
    return DiskCapacityCheck::evaluate(freeBytes, warning, failure);
  }
};

// A recorder model over fakes, bootstrapped with a display and a window listed ("display:1",
// "window:7") and the display selected, recording system audio and the microphone into the
// package the fake coordinator writes. The sync check probes that package's files with the
// answers in `media` (all 10 s, consistent unless a test changes them before `start`).
struct RecordingRoad {
  RecordingRoad();

  // Builds the model and its export run and bootstraps the model; false when the bootstrap does
  // not end.
  bool start();

  // Arms a countdown and waits for the arming to end.
  bool arm(int seconds = 3, bool quickCapture = false);
  // Advances the countdown by `seconds` and waits until the start has ended.
  bool countDown(int seconds);
  // Arms, counts down and waits until recording; false when it did not start.
  bool record();
  // Stops with `reason` and waits for the end.
  bool stop(app::RecorderAppModel::RecordingStopReason reason = app::RecorderAppModel::RecordingStopReason::manual);

  // Events of the lifecycle log from `first` on.
  std::vector<std::string> eventsFrom(std::size_t first) const;
  // Diagnostics entries of `category`.
  std::vector<DiagnosticEntry> diagnostics(const std::string& category) const;
  std::filesystem::path projectRoot() const { return fixture.home / "Videos" / "ZividadazProjects"; }

  RecorderModelFixture fixture;
  std::shared_ptr<ScriptedCapabilities> capabilities = std::make_shared<ScriptedCapabilities>();
  std::map<std::string, FakeCaptureMediaProbe::Answer> media{
      {"screen.mov", CaptureMediaInfo{10, true, true}},
      {"mic_audio.m4a", CaptureMediaInfo{10, false, true}},
      {"camera.mov", CaptureMediaInfo{10, true, false}}};
  std::shared_ptr<FakeRecordingWorkspaceController> workspace = std::make_shared<FakeRecordingWorkspaceController>();
  std::unique_ptr<app::RecorderAppModel> model;
  // Made with the model; last, so it goes first.
  std::unique_ptr<app::EditorExportRun> exportRun;
};

}  // namespace zividadaz::testing
