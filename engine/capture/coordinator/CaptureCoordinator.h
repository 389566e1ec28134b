#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/capture/coordinator/CaptureCoordinatorError.h"
#include "engine/capture/model/CaptureInterruption.h"
#include "engine/capture/coordinator/CaptureInterruptionRelay.h"
#include "engine/capture/model/CaptureOptions.h"
#include "engine/capture/model/CaptureTrackLoss.h"
#include "engine/capture/writer/CapturePackageWriter.h"
#include "engine/capture/coordinator/CaptureSessionNote.h"
#include "engine/capture/coordinator/CaptureTimeouts.h"
#include "engine/capture/coordinator/WaitingRecording.h"
#include "engine/capture/stream/ScreenStreamCapture.h"
#include "engine/project/EditsDocument.h"
#include "engine/project/InputEventRecorder.h"
#include "engine/project/ProjectPackage.h"
#include "engine/support/threads/BlockingCallRunner.h"
#include "engine/support/threads/ObserverList.h"
#include "engine/support/errors/RecoverableFailure.h"

namespace zividadaz {

// Owns one recording session at a time: starts the screen capture under a time-out, arms the
// input event recorder, takes the live input samples, and at stop ends the capture under a
// time-out and writes the project package (media, "events.json", "edits.json", "manifest.json").
//
// With a capture folder (the one the screen capture writes its temporary files into), a running
// recording also keeps its events in a journal there, beside a `CaptureSessionNote` naming the
// project folder and the recording's files, and nothing recorded is lost on a failure:
//   - a stop that fails or times out still writes what was recorded as a package into the project
//     folder (or "<name> (recovered)" beside it when that already holds a package or cannot be
//     written), and then reports the failure;
//   - a recording whose process died is saved the same way when the next coordinator is built.
// A package saved so gets the automatic zooms a stop's editor session adds (`openNewRecording`),
// and a recording that cannot be saved leaves no empty project folder behind. A take whose movie is
// empty, or lost its first fragment, recorded nothing: it leaves no package and none of its files.
// A start killed before its take ran leaves no note; the empty files it made are removed when the
// next coordinator is built, unless a take of another process is starting or running then.
//
// Thread-safe. Start and stop block their caller while the capture works, on worker threads
// that the time-outs race against; record operations run on the caller's thread meanwhile. A
// capture call that loses its race is cancelled through its stop token and left to end on its
// own; the destructor waits for it within `BlockingCallRunner`'s shutdown bound, then logs it and
// leaves it behind (holding the capture). The caller must not overlap two starts or two stops.
class CaptureCoordinator {
 public:
  // Each time-out is stored as at least 0.1 s (NaN too). Salvages every recording a dead process
  // left in `captureFolder` (see `salvagedPackages` and `waitingRecordings`) and removes the empty
  // files of starts that were killed; failures there are logged, not thrown.
  CaptureCoordinator(std::unique_ptr<ScreenStreamCapture> screenCapture,
                     std::shared_ptr<InputEventRecorder> inputRecorder, CaptureTimeouts timeouts,
                     std::optional<std::filesystem::path> captureFolder = std::nullopt);
  CaptureCoordinator(const CaptureCoordinator&) = delete;
  CaptureCoordinator& operator=(const CaptureCoordinator&) = delete;
  ~CaptureCoordinator();

  double stopTimeoutSeconds() const noexcept { return stopTimeoutSeconds_; }
  double startTimeoutSeconds() const noexcept { return startTimeoutSeconds_; }
  bool isRecording() const;

  // Starts the capture and arms the recorder. Throws `alreadyRecording` while a session runs,
  // and otherwise the capture's own error or `startTimedOut`, after cancelling the capture
  // (awaited for at most min(max(t / 4, 0.25), 2) s); the coordinator then stays idle.
  void startRecording(const std::filesystem::path& projectURL, const CaptureOptions& options);

  // Stops the capture, disarms the recorder and writes the package into the session's project
  // folder, with `initialEdits` as its edits (camera picture-in-picture switched on when a
  // camera movie is stored). Throws `noActiveSession` when idle (nothing changes), and otherwise
  // the first failure after the coordinator has become idle again; see the class comment for
  // what is kept then.
  ProjectPackage stopRecording(const EditsDocument& initialEdits);

  // The live input samples: wall-clock seconds since 1970 and global screen points (origin
  // bottom left). Kept only while the recorder is armed.
  void recordMouseMove(double time, double x, double y);
  void recordMouseClick(double time, double x, double y, std::int64_t button);
  void recordMouseDrag(double time, double x, double y);
  void recordKeyPress(double time, std::string_view text, std::span<const KeyModifier> modifiers,
                      KeyEventContentKind contentKind, bool isRepeat);
  void recordCursorState(double time, double x, double y, bool visible, const CursorAppearance& appearance);

  // Tells `callback` when the running take cannot go on (its source is gone or its files cannot be
  // written): once per take, on a thread of the coordinator's own (never a capture thread), with no
  // lock held. The take keeps running until the caller stops it; the stop then keeps what was
  // recorded up to the failure.
  [[nodiscard]] Subscription subscribeInterruption(std::function<void(const CaptureInterruption&)> callback) {
    return interruptions_.subscribe(std::move(callback));
  }

  // The sources that stopped delivering while the last stopped take went on (its capture's
  // `trackLosses`): for the word the user gets at its end. Empty after a stop that failed, and
  // from the next start on.
  std::vector<CaptureTrackLoss> lastTakeTrackLosses() const;

  // The packages saved at construction from recordings a dead process left behind.
  const std::vector<ProjectPackage>& salvagedPackages() const noexcept { return salvaged_; }
  // The recordings a dead process left behind that could not be saved at construction.
  const std::vector<WaitingRecording>& waitingRecordings() const noexcept { return waiting_; }

  // The bound on the cancel after a failure: min(max(t * 0.25, 0.25), 2) seconds, NaN as 0.25.
  static double cancelBoundSeconds(double timeoutSeconds);

 private:
  struct Session;
  struct RecordedFiles;

  static RecordedFiles classifyCaptureFiles(const std::vector<std::filesystem::path>& files);

  void startCaptureWithTimeout(const CaptureOptions& options);
  ScreenCaptureResult stopCaptureWithTimeout();
  void cancelCaptureAfterFailure(double timeoutSeconds);
  // Runs `operation` on a worker for at most `seconds`; false when the bound passed first. A
  // worker still running then runs on (asked to stop or not) until it ends or the coordinator goes.
  template <class Operation>
  bool runBounded(const char* threadName, double seconds, Operation operation, BlockingCallRunner::AtBound atBound);

  // The files the capture made in the capture folder since `before` was listed.
  std::vector<std::filesystem::path> newCaptureFiles(const std::vector<std::filesystem::path>& before) const;
  std::vector<std::filesystem::path> captureFolderListing() const;
  void armRecorder(Session& session);
  void writeNote(Session& session, const std::vector<std::filesystem::path>& files);
  void forgetSession(const Session& session) const;
  // Removes the files of a take that recorded nothing.
  void discardRecordedFiles(const RecordedFiles& files) const;
  // One line on standard error with the take's delivered frame rate and drops per stage.
  void logDelivery(const std::filesystem::path& projectURL, const CaptureDeliveryReport& delivery) const;

  // Writes `capture` into `projectURL`, or into "<name> (recovered)" beside it when that fails
  // (`firstFailure` then holds why) or, with `besideAPackage`, when `projectURL` already holds a
  // package or a file. Throws the first failure when neither works.
  ProjectPackage deliver(const std::filesystem::path& projectURL, ScreenCaptureResult& capture,
                         const EventTimeline& events, const CaptureOptions& options,
                         const EditsDocument& initialEdits, bool besideAPackage,
                         std::exception_ptr* firstFailure) const;
  void salvageAfterFailedStop(const Session& session, const EventTimeline& events, const EditsDocument& initialEdits,
                              const std::exception_ptr& failure) const;
  void salvageInterruptedRecordings();
  void removeFilesOfKilledStarts() const;
  // Leaves no empty project folder behind when it fails.
  void salvageInterruptedRecording(const std::filesystem::path& notePath, const CaptureSessionNote& note);
  void salvageInterruptedFiles(const std::filesystem::path& notePath, const CaptureSessionNote& note);
  // The automatic zooms a stop adds (`openNewRecording`); a failure is logged, the package kept.
  void addAutomaticZooms(const ProjectPackage& package) const;
  // The capture result of a take that did not stop cleanly, from its non-empty files: each cut
  // after its last whole fragment, and the take ending where its movie ends (`fallbackEnd` when
  // the movie cannot say).
  ScreenCaptureResult salvagedCapture(const RecordedFiles& files, double startedAt, double fallbackEnd) const;

  // Shared with the capture calls, which may outlive the coordinator.
  const std::shared_ptr<ScreenStreamCapture> screenCapture_;
  const std::shared_ptr<InputEventRecorder> inputRecorder_;
  const double stopTimeoutSeconds_;
  const double startTimeoutSeconds_;
  const std::optional<std::filesystem::path> captureFolder_;
  const CapturePackageWriter writer_;
  const RecoverableFailureLog log_;
  std::vector<ProjectPackage> salvaged_;
  std::vector<WaitingRecording> waiting_;
  ObserverList<const CaptureInterruption&> interruptions_;
  // After `interruptions_`, which its thread notifies; before the subscription that feeds it.
  CaptureInterruptionRelay interruptionRelay_;
  Subscription captureInterruptions_;

  mutable std::mutex lock_;
  std::unique_ptr<Session> activeSession_;  // guarded by lock_
  std::vector<CaptureTrackLoss> lastTakeTrackLosses_;  // guarded by lock_
  BlockingCallRunner captureCalls_;  // last: its calls are ended or left behind first
};

}  // namespace zividadaz
