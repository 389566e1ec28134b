#include "app/shell/root/RecorderRootPlatform.h"

#include "app/recorder/model/QtRecorderScheduler.h"
#include "app/recorder/x11/X11LiveCursorStateMonitor.h"
#include "app/recorder/x11/X11LiveInputEventMonitor.h"
#include "app/recorder/x11/X11SourceCatalog.h"
#include "engine/capture/coordinator/FFmpegCaptureMediaProbe.h"
#include "engine/capture/audio/PulseAudioMicrophonePermissionProvider.h"
#include "engine/capture/stream/X11ScreenCapturePermissionProvider.h"
#include "engine/services/SystemCapabilityService.h"

namespace zividadaz::app {

RecorderRootPlatform RecorderRootPlatform::standard() {
  RecorderRootPlatform platform;
  platform.makeScreenPermissionProvider = [] { return std::make_shared<X11ScreenCapturePermissionProvider>(); };
  platform.makeMicrophonePermissionProvider = [] {
    return std::make_shared<PulseAudioMicrophonePermissionProvider>();
  };
  platform.makeInputMonitor = [] { return std::make_shared<X11LiveInputEventMonitor>(); };
  platform.makeCursorMonitor = [](std::chrono::nanoseconds pollInterval) {
    return std::make_shared<X11LiveCursorStateMonitor>(pollInterval);
  };
  platform.makeCaptureSyncValidator = [](double maxTrackDriftSeconds, double maxCameraDriftMillisecondsPerHour) {
    return CaptureSyncValidator::make(
        {std::make_shared<FFmpegCaptureMediaProbe>(), maxTrackDriftSeconds, maxCameraDriftMillisecondsPerHour});
  };
  platform.makeDiagnosticsCenter = [](std::int64_t maxEntries) {
    return std::make_shared<DiagnosticsCenter>(maxEntries);
  };
  platform.makeCapabilityService = [] { return std::make_shared<SystemCapabilityService>(); };
  platform.makeSourceCatalog = [](const CaptureApplicationExclusionRule& ownProcess) {
    return std::make_shared<X11SourceCatalog>(ownProcess);
  };
  platform.makeMicrophoneAuthorization = [] { return std::make_shared<PulseAudioMicrophoneAuthorization>(); };
  platform.makeScheduler = [] { return std::make_shared<QtRecorderScheduler>(); };
  platform.makeSleepInhibitor = &LogindSleepInhibitor::whileWritingRecording;
  platform.recorder = RecorderAppModelFactory::standard();
  platform.commands = RecorderCommands::standard();
  return platform;
}

}  // namespace zividadaz::app
