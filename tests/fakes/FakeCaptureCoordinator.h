#pragma once

#include <exception>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "app/recorder/capture/CaptureCoordinating.h"
#include "engine/capture/coordinator/CaptureCoordinatorError.h"
#include "engine/project/ProjectPackage.h"
#include "engine/session/EditorSession.h"
#include "tests/support/ProjectFixtures.h"

namespace zividadaz::testing {

// A capture coordinator scripted by the test. A start records its folder and options and fails
// with `startError`; a stop writes a small complete package into the started folder and opens it,
// or fails with `stopError` (after writing the package when `writePackageBeforeStopError`). Every
// sample is kept as one line ("move 1.5 10 20", "click ... 1", "drag ...", "key 1.5 a 2 printable
// repeat", "cursor 1.5 10 20 visible"). Thread-safe.
class FakeCaptureCoordinator final : public app::CaptureCoordinating {
 public:
  void newRecording(const std::filesystem::path& projectURL, const CaptureOptions& options) override {
    std::optional<CaptureInterruption> early;
    {
      const std::lock_guard guard(lock_);
      ++starts;
      startedProjects.push_back(projectURL);
      startedOptions.push_back(options);
      if (startError) std::rethrow_exception(startError);
      recording_ = true;
      early = interruptionDuringStart;
    }
    // As the engine tells a failure of the start's first moments: before the start returns.
    if (early) interrupt(*early);
  }

  EditorSession stopAndOpenEditor() override {
    std::filesystem::path project;
    {
      const std::lock_guard guard(lock_);
      ++stops;
      if (!recording_) throw CaptureCoordinatorError::noActiveSession();
      recording_ = false;
      project = startedProjects.back();
      if (stopError && !writePackageBeforeStopError) std::rethrow_exception(stopError);
    }
    writePackage(project, 2);
    if (stopError) std::rethrow_exception(stopError);
    return EditorSession::open(ProjectPackage::load(project));
  }

  std::vector<CaptureTrackLoss> lastTakeTrackLosses() const override {
    const std::lock_guard guard(lock_);
    return trackLosses;
  }

  app::InterruptedRecordings salvageInterruptedRecordings() override {
    const std::lock_guard guard(lock_);
    ++salvages;
    return {salvaged, waiting};
  }

  void setInterruptionHandler(std::function<void(const CaptureInterruption&)> handler) override {
    const std::lock_guard guard(lock_);
    interruptionHandler_ = std::move(handler);
  }

  // Tells the handler, on the caller's thread, that the running take cannot go on.
  void interrupt(const CaptureInterruption& interruption) {
    std::function<void(const CaptureInterruption&)> handler;
    {
      const std::lock_guard guard(lock_);
      handler = interruptionHandler_;
    }
    if (handler) handler(interruption);
  }

  void recordMouseMove(double time, double x, double y) override { keep("move", time, x, y, ""); }
  void recordMouseClick(double time, double x, double y, std::int64_t button) override {
    keep("click", time, x, y, " " + std::to_string(button));
  }
  void recordMouseDrag(double time, double x, double y) override { keep("drag", time, x, y, ""); }
  void recordKeyPress(double time, std::string_view text, std::span<const KeyModifier> modifiers,
                      KeyEventContentKind contentKind, bool isRepeat) override {
    const std::lock_guard guard(lock_);
    samples.push_back("key " + number(time) + " " + std::string(text) + " " + std::to_string(modifiers.size()) + " " +
                      std::string(rawValue(contentKind)) + (isRepeat ? " repeat" : ""));
  }
  void recordCursorState(double time, double x, double y, bool visible, const CursorAppearance&) override {
    keep("cursor", time, x, y, visible ? " visible" : " hidden");
  }

  std::vector<std::string> takeSamples() {
    const std::lock_guard guard(lock_);
    return std::exchange(samples, {});
  }

  // Scripted before the call they affect.
  std::exception_ptr startError;
  // Told to the interruption handler by a start that succeeds, before it returns.
  std::optional<CaptureInterruption> interruptionDuringStart;
  std::exception_ptr stopError;
  bool writePackageBeforeStopError = false;
  // What every stop says of the sources that stopped delivering.
  std::vector<CaptureTrackLoss> trackLosses;
  std::vector<ProjectPackage> salvaged;
  std::vector<WaitingRecording> waiting;

  // Seen so far; read once the model has answered.
  int starts = 0;
  int stops = 0;
  int salvages = 0;
  std::vector<std::filesystem::path> startedProjects;
  std::vector<CaptureOptions> startedOptions;
  std::vector<std::string> samples;

 private:
  static std::string number(double value) {
    std::string text = std::to_string(value);
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
  }
  void keep(const char* kind, double time, double x, double y, const std::string& tail) {
    const std::lock_guard guard(lock_);
    samples.push_back(std::string(kind) + " " + number(time) + " " + number(x) + " " + number(y) + tail);
  }

  mutable std::mutex lock_;
  std::function<void(const CaptureInterruption&)> interruptionHandler_;
  bool recording_ = false;
};

}  // namespace zividadaz::testing
