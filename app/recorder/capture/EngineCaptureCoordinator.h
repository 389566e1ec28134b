#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "app/recorder/capture/CaptureCoordinating.h"
#include "engine/capture/coordinator/CaptureCoordinator.h"
#include "engine/capture/coordinator/CaptureTimeouts.h"
#include "engine/capture/coordinator/PrimaryFlowController.h"
#include "engine/capture/stream/ScreenStreamCapture.h"

namespace zividadaz::app {

// The engine's capture coordinator and primary flow behind the recorder model.
//
// The engine coordinator saves what a dead process left in the capture folder as soon as it is
// built, so it is built on first need: by `salvageInterruptedRecordings` (the model's start-up
// calls it once the project root exists) or else by the first start. Constructing this touches no
// file. The model shares its screen capture; the coordinator owns its capture, so it gets a
// forwarding owner of the shared one. Thread-safe.
class EngineCaptureCoordinator final : public CaptureCoordinating {
 public:
  EngineCaptureCoordinator(std::shared_ptr<ScreenStreamCapture> screenCapture, CaptureTimeouts timeouts,
                           std::optional<std::filesystem::path> captureFolder);

  void newRecording(const std::filesystem::path& projectURL, const CaptureOptions& options) override;
  EditorSession stopAndOpenEditor() override;
  std::vector<CaptureTrackLoss> lastTakeTrackLosses() const override;
  InterruptedRecordings salvageInterruptedRecordings() override;
  void setInterruptionHandler(std::function<void(const CaptureInterruption&)> handler) override;

  void recordMouseMove(double time, double x, double y) override;
  void recordMouseClick(double time, double x, double y, std::int64_t button) override;
  void recordMouseDrag(double time, double x, double y) override;
  void recordKeyPress(double time, std::string_view text, std::span<const KeyModifier> modifiers,
                      KeyEventContentKind contentKind, bool isRepeat) override;
  void recordCursorState(double time, double x, double y, bool visible, const CursorAppearance& appearance) override;

 private:
  // The coordinator and its flow, built on the first call.
  struct Engine {
    std::shared_ptr<CaptureCoordinator> coordinator;
    PrimaryFlowController flow;
    Subscription interruptions;
  };
  void buildEngine();
  Engine& engine();

  std::shared_ptr<ScreenStreamCapture> screenCapture_;
  CaptureTimeouts timeouts_;
  std::optional<std::filesystem::path> captureFolder_;
  // Set before the engine is built (see `setInterruptionHandler`).
  std::function<void(const CaptureInterruption&)> interruptionHandler_;
  // Live samples go straight to the recorder, which keeps them only while armed, so they never
  // wait for a coordinator being built.
  std::shared_ptr<InputEventRecorder> inputRecorder_ = std::make_shared<InputEventRecorder>();

  std::once_flag built_;
  std::unique_ptr<Engine> engine_;
};

}  // namespace zividadaz::app
