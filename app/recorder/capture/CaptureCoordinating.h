#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/capture/coordinator/WaitingRecording.h"
#include "engine/capture/model/CaptureInterruption.h"
#include "engine/capture/model/CaptureOptions.h"
#include "engine/capture/model/CaptureTrackLoss.h"
#include "engine/project/CursorStateEvent.h"
#include "engine/project/KeyEvent.h"
#include "engine/project/ProjectPackage.h"
#include "engine/session/EditorSession.h"

namespace zividadaz::app {

// What the start-up made of the recordings a dead process left behind.
struct InterruptedRecordings {
  // Saved as packages.
  std::vector<ProjectPackage> saved;
  // Still in the capture folder for a later start, each with why it could not be saved now.
  std::vector<WaitingRecording> waiting;
};

// The recording session behind the recorder: the capture coordinator with its primary flow, which
// starts and stops recordings and takes the live input samples. The model holds it from
// construction to destruction.
//
// `newRecording`, `stopAndOpenEditor` and `salvageInterruptedRecordings` block while the capture
// works and run on the model's workers, never two of them at once. The record operations are
// cheap, thread-safe and called on the main thread; they keep a sample only while a recording
// runs.
class CaptureCoordinating {
 public:
  virtual ~CaptureCoordinating() = default;

  // Starts a recording into `projectURL` (an empty folder or none); on return the capture runs.
  // Throws the coordinator's or the capture's error.
  virtual void newRecording(const std::filesystem::path& projectURL, const CaptureOptions& options) = 0;
  // Stops the running recording, writes its package and returns it opened as an editing session
  // with the automatic zooms merged in. Throws the stop's or the package's error; what was
  // recorded is then kept (see `EngineCaptureCoordinator`).
  virtual EditorSession stopAndOpenEditor() = 0;
  // After `stopAndOpenEditor`: the sources that stopped delivering while that take went on (the
  // microphone unplugged, say), each with where its track has nothing more. Empty by default.
  virtual std::vector<CaptureTrackLoss> lastTakeTrackLosses() const { return {}; }
  // Saves the recordings a dead process left behind as packages; those that cannot be saved keep
  // their files for a later try.
  virtual InterruptedRecordings salvageInterruptedRecordings() = 0;
  // Called at most once per recording, on a thread of the coordinator's (never the main thread
  // and never a capture thread), when the running take cannot go on: its source is gone or its
  // files cannot be written. The recorder then stops it as usual; what was recorded is kept.
  // Set once, before the first recording.
  virtual void setInterruptionHandler(std::function<void(const CaptureInterruption&)> handler) = 0;

  // Wall-clock seconds since 1970 and global screen points (origin bottom left, y up).
  virtual void recordMouseMove(double time, double x, double y) = 0;
  virtual void recordMouseClick(double time, double x, double y, std::int64_t button) = 0;
  virtual void recordMouseDrag(double time, double x, double y) = 0;
  virtual void recordKeyPress(double time, std::string_view text, std::span<const KeyModifier> modifiers,
                              KeyEventContentKind contentKind, bool isRepeat) = 0;
  virtual void recordCursorState(double time, double x, double y, bool visible, const CursorAppearance& appearance) = 0;
};

// Records nothing: a start does nothing, a stop finds no session.
class NoopCaptureCoordinator final : public CaptureCoordinating {
 public:
  void newRecording(const std::filesystem::path&, const CaptureOptions&) override {}
  EditorSession stopAndOpenEditor() override;
  InterruptedRecordings salvageInterruptedRecordings() override { return {}; }
  void setInterruptionHandler(std::function<void(const CaptureInterruption&)>) override {}
  void recordMouseMove(double, double, double) override {}
  void recordMouseClick(double, double, double, std::int64_t) override {}
  void recordMouseDrag(double, double, double) override {}
  void recordKeyPress(double, std::string_view, std::span<const KeyModifier>, KeyEventContentKind, bool) override {}
  void recordCursorState(double, double, double, bool, const CursorAppearance&) override {}
};

}  // namespace zividadaz::app
