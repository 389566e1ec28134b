#pragma once

#include <QTimer>

#include <chrono>
#include <optional>

#include "engine/project/EditsDocument.h"
#include "engine/project/EditsRecoveryFile.h"
#include "engine/session/ObservableEditorSession.h"
#include "engine/support/errors/RecoverableFailure.h"
#include "engine/support/threads/ObserverList.h"
#include "engine/support/threads/SerialWorker.h"

namespace zividadaz::app {

// What the open session's edits are measured against: the edits document as last read or saved,
// and the recovery copy of the edits that differ from it (`EditsRecoveryFile`). A change is
// written to the copy within `kWriteDelay`: the first change arms the delay and the edits as they
// are when it ends are written, so a drag costs one copy of the edits a second, not one per
// step. The copy is encoded and written on a thread of its own; once the edits are saved (or
// stepped back to the saved ones) it is removed, and when the keeper goes with the session's
// clean end, too. A process that dies keeps the last copy for the next open (`restore`).
//
// Main thread; the session outlives it. File failures are logged, never thrown.
class EditsRecoveryKeeper {
 public:
  static constexpr std::chrono::milliseconds kWriteDelay{1000};

  // `savedEdits`: the edits document on disk, which the session's edits may differ from (restored
  // ones).
  EditsRecoveryKeeper(ObservableEditorSession& session, EditsDocument savedEdits);
  EditsRecoveryKeeper(const EditsRecoveryKeeper&) = delete;
  EditsRecoveryKeeper& operator=(const EditsRecoveryKeeper&) = delete;
  // Removes the copy, and waits for the writes before it.
  ~EditsRecoveryKeeper();

  bool hasUnsavedEdits() const { return session_.edits() != savedEdits_; }
  // `edits` are on disk now; later changes stay unsaved and keep their copy.
  void markSaved(EditsDocument edits);

  // Any thread, before the session is shown: replaces the freshly opened session's edits with
  // a recovery copy left behind, and returns the edits document they replace; none when there is
  // no copy, or it holds the saved edits (it is removed), or it does not read (logged and left
  // for the next write to replace; the edits document is never touched).
  static std::optional<EditsDocument> restore(ObservableEditorSession& session);

 private:
  void scheduleWrite();
  // Brings the copy in line with the session now.
  void sync();

  ObservableEditorSession& session_;
  EditsDocument savedEdits_;
  const EditsRecoveryFile file_;
  // What the copy holds once the posted writes are done: the edits, or nothing (removed).
  std::optional<EditsDocument> copied_;
  bool mayHoldCopy_ = false;
  QTimer writeDelay_;
  Subscription changes_;
  // Last: the writes still waiting run before the keeper's state goes.
  SerialWorker writer_{"edits-recovery", SerialWorker::AtStop::RunsWaitingJobs, SerialWorker::Start::WithFirstJob};
};

}  // namespace zividadaz::app
