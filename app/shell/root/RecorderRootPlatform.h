#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

#include "app/recorder/capture/CaptureSourceCataloging.h"
#include "app/recorder/capture/LiveCursorStateMonitoring.h"
#include "app/recorder/capture/LiveInputEventMonitoring.h"
#include "app/recorder/capture/LogindSleepInhibitor.h"
#include "app/recorder/capture/MicrophoneAuthorizationReading.h"
#include "app/recorder/model/RecorderAppModelFactory.h"
#include "app/recorder/model/RecorderScheduler.h"
#include "app/shell/root/RecorderCommands.h"
#include "engine/capture/audio/MicrophonePermissionProviding.h"
#include "engine/capture/coordinator/CaptureSyncValidator.h"
#include "engine/capture/model/CaptureApplicationExclusionRule.h"
#include "engine/capture/stream/ScreenCapturePermissionProviding.h"
#include "engine/services/CapabilityServicing.h"
#include "engine/services/DiagnosticsCenter.h"

namespace zividadaz::app {

// Every platform collaborator the composition root builds, each by one creator that receives the
// constants the root passes, so a test can put a spy in any place. None of them may touch a file,
// a server or the screen while being made.
struct RecorderRootPlatform {
  std::function<std::shared_ptr<ScreenCapturePermissionProviding>()> makeScreenPermissionProvider;
  std::function<std::shared_ptr<MicrophonePermissionProviding>()> makeMicrophonePermissionProvider;
  std::function<std::shared_ptr<LiveInputEventMonitoring>()> makeInputMonitor;
  std::function<std::shared_ptr<LiveCursorStateMonitoring>(std::chrono::nanoseconds pollInterval)>
      makeCursorMonitor;
  std::function<CaptureSyncValidator(double maxTrackDriftSeconds, double maxCameraDriftMillisecondsPerHour)>
      makeCaptureSyncValidator;
  std::function<std::shared_ptr<DiagnosticsCenter>(std::int64_t maxEntries)> makeDiagnosticsCenter;
  std::function<std::shared_ptr<CapabilityServicing>()> makeCapabilityService;
  std::function<std::shared_ptr<CaptureSourceCataloging>(const CaptureApplicationExclusionRule& ownProcess)>
      makeSourceCatalog;
  std::function<std::shared_ptr<MicrophoneAuthorizationReading>()> makeMicrophoneAuthorization;
  std::function<std::shared_ptr<RecorderScheduler>()> makeScheduler;
  // The sleep lock held while a recording is written (asked off the main thread); none when empty.
  std::function<LogindSleepInhibitor()> makeSleepInhibitor;
  // What the model builds itself: the screen capture, the coordinator, the exporter, the guard.
  RecorderAppModelFactory recorder;
  RecorderCommands commands;

  // X11, PulseAudio, FFmpeg's probe, the system capability service and the Qt scheduler.
  static RecorderRootPlatform standard();
};

}  // namespace zividadaz::app
