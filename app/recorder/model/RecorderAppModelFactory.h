#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "app/recorder/capture/CaptureCoordinating.h"
#include "app/editor/export/OneClickExporting.h"
#include "app/recorder/capture/RecordingRuntimeGuarding.h"
#include "engine/capture/coordinator/CaptureTimeouts.h"
#include "engine/capture/audio/MicrophonePermissionProviding.h"
#include "engine/capture/stream/ScreenCapturePermissionProviding.h"
#include "engine/capture/stream/ScreenStreamCapture.h"
#include "engine/planning/CameraAnimator.h"

namespace zividadaz::app {

// What the screen capture is built from when none is given.
struct RecorderScreenCaptureSettings {
  std::shared_ptr<ScreenCapturePermissionProviding> screenPermissions;
  std::shared_ptr<MicrophonePermissionProviding> microphonePermissions;
  // Where live capture files are written.
  std::filesystem::path outputDirectory;
};

// What the capture coordinator (and its primary flow) is built from.
struct RecorderCaptureCoordinatorSettings {
  std::shared_ptr<ScreenStreamCapture> screenCapture;
  CaptureTimeouts timeouts;
  // Where the capture writes its live files, event journal and session note, and where a dead
  // process's recordings are salvaged from.
  std::optional<std::filesystem::path> captureFolder;
};

// What the one-click exporter is built from: a reliability guard retrying the MP4 transcoder
// `maxRetries` times with its default output check, and an effect renderer with this camera
// animator and default engines.
struct RecorderExporterSettings {
  int maxRetries = 2;
  CameraAnimator cameraAnimator{.transitionFraction = 0.22, .minimumTransitionDuration = 0.12};
};

// How the recorder model builds the collaborators it makes itself, and the one-click exporter of
// the export run beside it (`makeRecorderExportRun`). Each creator is called at most once, by the
// model's construction or, for the exporter, by whoever builds that run, so a test can replace one
// and see what it is asked for.
struct RecorderAppModelFactory {
  std::function<std::shared_ptr<ScreenStreamCapture>(const RecorderScreenCaptureSettings&)> makeScreenCapture;
  std::function<std::shared_ptr<CaptureCoordinating>(const RecorderCaptureCoordinatorSettings&)>
      makeCaptureCoordinator;
  std::function<std::shared_ptr<OneClickExporting>(const RecorderExporterSettings&)> makeOneClickExporter;
  std::function<std::shared_ptr<RecordingRuntimeGuarding>(std::shared_ptr<ScreenCapturePermissionProviding>)>
      makeRuntimeGuard;

  // The application's: an `XcbStreamCapture` with the PulseAudio microphone and V4L2 camera
  // factories, the engine's capture coordinator and primary flow (`EngineCaptureCoordinator`),
  // the engine's one-click exporter, the runtime guard on the system bus.
  static RecorderAppModelFactory standard();
};

}  // namespace zividadaz::app
