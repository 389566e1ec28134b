#include "app/recorder/model/RecorderAppModelFactory.h"

#include <utility>

#include "app/recorder/capture/EngineCaptureCoordinator.h"
#include "app/recorder/capture/RecordingRuntimeGuard.h"
#include "engine/capture/camera/V4l2CameraPermissionProvider.h"
#include "engine/capture/stream/XcbStreamCapture.h"
#include "engine/export/ExportReliabilityGuard.h"
#include "engine/export/FFmpegEffectBakingRenderer.h"
#include "engine/export/FFmpegMP4Exporter.h"
#include "engine/export/OneClickExporter.h"
#include "engine/render/compositor/ParallelFramePass.h"
#include "engine/services/SystemCapabilityService.h"
#include "engine/support/threads/UsableProcessors.h"

namespace zividadaz::app {

namespace {

// The engine's one-click exporter, held by the model for the exports it runs.
class EngineOneClickExporter final : public OneClickExporting {
 public:
  explicit EngineOneClickExporter(std::shared_ptr<OneClickExporter> exporter) : exporter_(std::move(exporter)) {}

  ExportResult exportSession(const EditorSession& session, const std::filesystem::path& destination,
                             const ExportPreset& preset, const ProgressHandler& onProgress,
                             std::stop_token cancel) override {
    return exporter_->export_(session, destination, preset, onProgress, std::move(cancel));
  }

 private:
  std::shared_ptr<OneClickExporter> exporter_;
};

}  // namespace

RecorderAppModelFactory RecorderAppModelFactory::standard() {
  RecorderAppModelFactory factory;
  factory.makeScreenCapture = [](const RecorderScreenCaptureSettings& settings) -> std::shared_ptr<ScreenStreamCapture> {
    auto cameraPermissions = std::make_shared<V4l2CameraPermissionProvider>();
    return std::make_shared<XcbStreamCapture>(settings.screenPermissions, settings.microphonePermissions,
                                              cameraPermissions, XcbStreamCapture::pulseAudioMicrophoneFactory(),
                                              XcbStreamCapture::v4l2CameraFactory(cameraPermissions),
                                              settings.outputDirectory);
  };
  factory.makeCaptureCoordinator =
      [](const RecorderCaptureCoordinatorSettings& settings) -> std::shared_ptr<CaptureCoordinating> {
    return std::make_shared<EngineCaptureCoordinator>(settings.screenCapture, settings.timeouts,
                                                      settings.captureFolder);
  };
  factory.makeOneClickExporter = [](const RecorderExporterSettings& settings) -> std::shared_ptr<OneClickExporting> {
    auto exporter = std::make_shared<OneClickExporter>(
        std::make_shared<ExportReliabilityGuard>(std::make_shared<FFmpegMP4Exporter>(), settings.maxRetries),
        std::make_shared<FFmpegEffectBakingRenderer>(settings.cameraAnimator,
                                                     ParallelFramePass::workersFor(usableProcessors())),
        std::make_shared<SystemCapabilityService>(), ExportPresetValidator{});
    return std::make_shared<EngineOneClickExporter>(std::move(exporter));
  };
  factory.makeRuntimeGuard = [](std::shared_ptr<ScreenCapturePermissionProviding> screenPermissions) {
    return std::make_shared<RecordingRuntimeGuard>(std::move(screenPermissions), QDBusConnection::systemBus());
  };
  return factory;
}

}  // namespace zividadaz::app
