#include "app/editor/session/EditsRecoveryKeeper.h"

#include <exception>
#include <memory>
#include <utility>

namespace zividadaz::app {

namespace {

const RecoverableFailureLog& failureLog() {
  static const RecoverableFailureLog log("ZividadazApp", "EditsRecoveryKeeper");
  return log;
}

}  // namespace

EditsRecoveryKeeper::EditsRecoveryKeeper(ObservableEditorSession& session, EditsDocument savedEdits)
    : session_(session), savedEdits_(std::move(savedEdits)), file_(session.package()) {
  writeDelay_.setSingleShot(true);
  writeDelay_.setInterval(kWriteDelay);
  QObject::connect(&writeDelay_, &QTimer::timeout, [this] { sync(); });
  changes_ = session_.subscribe([this](SessionChange change) {
    if (change == SessionChange::didChange) scheduleWrite();
  });
  // Restored edits are unsaved from the start; their copy is the one just read.
  if (hasUnsavedEdits()) copied_ = session_.edits();
  mayHoldCopy_ = copied_.has_value();
}

EditsRecoveryKeeper::~EditsRecoveryKeeper() {
  changes_.reset();
  if (!mayHoldCopy_) return;
  writer_.post([file = file_](std::stop_token) {
    try {
      file.remove();
    } catch (const std::exception& failure) {
      failureLog().log("remove", failure);
    }
  });
}

void EditsRecoveryKeeper::markSaved(EditsDocument edits) {
  savedEdits_ = std::move(edits);
  writeDelay_.stop();
  sync();
}

void EditsRecoveryKeeper::scheduleWrite() {
  // Not restarted by later changes: the delay counts from the first unwritten one.
  if (!writeDelay_.isActive()) writeDelay_.start();
}

void EditsRecoveryKeeper::sync() {
  if (!hasUnsavedEdits()) {
    if (!mayHoldCopy_) return;
    mayHoldCopy_ = false;
    copied_.reset();
    writer_.post([file = file_](std::stop_token) {
      try {
        file.remove();
      } catch (const std::exception& failure) {
        failureLog().log("remove", failure);
      }
    });
    return;
  }
  if (copied_ == session_.edits()) return;
  copied_ = session_.edits();
  mayHoldCopy_ = true;
  // One copy for the thread, shared so the job stays copyable; encoded there.
  writer_.post([file = file_, edits = std::make_shared<const EditsDocument>(*copied_)](std::stop_token) {
    try {
      file.write(*edits);
    } catch (const std::exception& failure) {
      failureLog().log("write", failure, {{"path", file.location().string()}});
    }
  });
}

std::optional<EditsDocument> EditsRecoveryKeeper::restore(ObservableEditorSession& session) {
  const EditsRecoveryFile file(session.package());
  std::optional<EditsDocument> recovered;
  try {
    recovered = file.read();
  } catch (const std::exception& failure) {
    failureLog().log("restore", failure, {{"path", file.location().string()}});
    return std::nullopt;
  }
  if (!recovered) return std::nullopt;
  if (*recovered == session.edits()) {
    // Left by a save whose removal of it failed: nothing to restore.
    try {
      file.remove();
    } catch (const std::exception& failure) {
      failureLog().log("restore.remove", failure);
    }
    return std::nullopt;
  }
  EditsDocument saved = session.edits();
  session.setEdits(std::move(*recovered));
  return saved;
}

}  // namespace zividadaz::app
