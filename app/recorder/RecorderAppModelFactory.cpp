#include "app/recorder/RecorderAppModelFactory.h"

#include "engine/capture/V4l2CameraPermissionProvider.h"
#include "engine/capture/XcbStreamCapture.h"

namespace zividadaz::app {

RecorderAppModelFactory RecorderAppModelFactory::standard() {
  RecorderAppModelFactory factory;
  factory.makeScreenCapture = [](const RecorderScreenCaptureSettings& settings) -> std::shared_ptr<ScreenStreamCapture> {
    auto cameraPermissions = std::make_shared<V4l2CameraPermissionProvider>();
    return std::make_shared<XcbStreamCapture>(settings.screenPermissions, settings.microphonePermissions,
                                              cameraPermissions, XcbStreamCapture::pulseAudioMicrophoneFactory(),
                                              XcbStreamCapture::v4l2CameraFactory(cameraPermissions),
                                              settings.outputDirectory);
  };
  factory.makeCaptureCoordinator = [](const RecorderCaptureCoordinatorSettings&) {
    return std::make_shared<NoopCaptureCoordinator>();
  };
  factory.makeOneClickExporter = [](const RecorderExporterSettings&) { return std::make_shared<NoopOneClickExporter>(); };
  factory.makeRuntimeGuard = [](const std::shared_ptr<ScreenCapturePermissionProviding>&) {
    return std::make_shared<NoopRecordingRuntimeGuard>();
  };
  return factory;
}

}  // namespace zividadaz::app
