#include "app/recorder/capture/EngineCaptureCoordinator.h"

#include <utility>

#include "engine/capture/coordinator/CaptureCoordinatorError.h"

namespace zividadaz::app {

namespace {

// Hands the coordinator an owner of a screen capture that the recorder model also holds.
class SharedScreenStreamCapture final : public ScreenStreamCapture {
 public:
  explicit SharedScreenStreamCapture(std::shared_ptr<ScreenStreamCapture> capture) : capture_(std::move(capture)) {}

  void start(const CaptureOptions& options, std::stop_token cancel) override { capture_->start(options, std::move(cancel)); }
  ScreenCaptureResult stop(std::stop_token cancel) override { return capture_->stop(std::move(cancel)); }
  void cancelRecording() noexcept override { capture_->cancelRecording(); }
  Subscription subscribeInterruption(std::function<void(const CaptureInterruption&)> callback) override {
    return capture_->subscribeInterruption(std::move(callback));
  }

 private:
  std::shared_ptr<ScreenStreamCapture> capture_;
};

}  // namespace

EditorSession NoopCaptureCoordinator::stopAndOpenEditor() { throw CaptureCoordinatorError::noActiveSession(); }

EngineCaptureCoordinator::EngineCaptureCoordinator(std::shared_ptr<ScreenStreamCapture> screenCapture,
                                                   CaptureTimeouts timeouts,
                                                   std::optional<std::filesystem::path> captureFolder)
    : screenCapture_(std::move(screenCapture)),
      timeouts_(timeouts),
      captureFolder_(std::move(captureFolder)) {}

void EngineCaptureCoordinator::buildEngine() {
    auto coordinator = std::make_shared<CaptureCoordinator>(std::make_unique<SharedScreenStreamCapture>(screenCapture_),
                                                            inputRecorder_, timeouts_, captureFolder_);
    engine_ = std::make_unique<Engine>(Engine{coordinator, PrimaryFlowController(coordinator), {}});
    if (interruptionHandler_) engine_->interruptions = coordinator->subscribeInterruption(interruptionHandler_);
}

void EngineCaptureCoordinator::setInterruptionHandler(std::function<void(const CaptureInterruption&)> handler) {
  interruptionHandler_ = std::move(handler);
}

EngineCaptureCoordinator::Engine& EngineCaptureCoordinator::engine() {
  std::call_once(built_, [this] { buildEngine(); });
  return *engine_;
}

void EngineCaptureCoordinator::newRecording(const std::filesystem::path& projectURL, const CaptureOptions& options) {
  engine().flow.newRecording(projectURL, options);
}

EditorSession EngineCaptureCoordinator::stopAndOpenEditor() { return engine().flow.stopAndOpenEditor(); }

std::vector<CaptureTrackLoss> EngineCaptureCoordinator::lastTakeTrackLosses() const {
  // Asked after a stop, on the stop's thread: the start that preceded it built the engine.
  return engine_ ? engine_->coordinator->lastTakeTrackLosses() : std::vector<CaptureTrackLoss>{};
}

InterruptedRecordings EngineCaptureCoordinator::salvageInterruptedRecordings() {
  // The first call builds the coordinator, which salvages; later calls find nothing new to report.
  bool built = false;
  std::call_once(built_, [&] {
    buildEngine();
    built = true;
  });
  if (!built) return {};
  return {engine_->coordinator->salvagedPackages(), engine_->coordinator->waitingRecordings()};
}

void EngineCaptureCoordinator::recordMouseMove(double time, double x, double y) { inputRecorder_->recordMove(time, {x, y}); }

void EngineCaptureCoordinator::recordMouseClick(double time, double x, double y, std::int64_t button) {
  inputRecorder_->recordClick(time, {x, y}, button);
}

void EngineCaptureCoordinator::recordMouseDrag(double time, double x, double y) { inputRecorder_->recordDrag(time, {x, y}); }

void EngineCaptureCoordinator::recordKeyPress(double time, std::string_view text,
                                              std::span<const KeyModifier> modifiers, KeyEventContentKind contentKind,
                                              bool isRepeat) {
  inputRecorder_->recordKey(time, text, modifiers, contentKind, isRepeat);
}

void EngineCaptureCoordinator::recordCursorState(double time, double x, double y, bool visible,
                                                 const CursorAppearance& appearance) {
  inputRecorder_->recordCursorState(time, {x, y}, visible, appearance);
}

}  // namespace zividadaz::app
