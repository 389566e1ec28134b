#pragma once

#include <chrono>
#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "app/recorder/model/RecorderLifecycleState.h"
#include "app/recorder/model/RecorderLifecycleTransition.h"

namespace zividadaz::app {

// The recorder's lifecycle state, its current error and the log of its newest 500 moves, oldest
// first. It records and never gates: every operation picks its own target state. Owned by the
// recorder model on the main thread; no locks.
class RecorderLifecycle {
 public:
  using Clock = std::function<std::chrono::system_clock::time_point()>;

  // Called after each change, in this order within one move: the state, then the log (the error
  // before both when an error is raised).
  struct Observer {
    std::function<void()> stateChanged;
    std::function<void()> transitionsChanged;
    std::function<void()> errorChanged;
  };

  static constexpr std::size_t kMaxTransitions = 500;

  explicit RecorderLifecycle(Clock now = std::chrono::system_clock::now, Observer observer = {});

  RecorderLifecycleState state() const noexcept { return state_; }
  const std::deque<RecorderLifecycleTransition>& transitions() const noexcept { return transitions_; }
  const std::optional<RecorderLifecycleErrorContext>& error() const noexcept { return error_; }

  // A move to the current state is ignored unless `allowNoop` (then it is logged with from = to).
  void transition(RecorderLifecycleState target, std::string event, std::optional<std::string> detail = std::nullopt,
                  bool allowNoop = false);
  // Set the error (source = the current state) and log "error_blocking:<id>" /
  // "error_recoverable:<id>" with the message as detail, also when already in that state.
  // Neither touches any text the model shows.
  void raiseBlockingError(RecorderLifecycleErrorID id, std::string message,
                          std::optional<RecorderLifecycleState> returnState = std::nullopt);
  void raiseRecoverableError(RecorderLifecycleErrorID id, std::string message,
                             std::optional<RecorderLifecycleState> returnState = std::nullopt);
  // Operations that begin or finish something clear the error.
  void clearError();

 private:
  void raise(RecorderLifecycleErrorID id, RecorderLifecycleErrorSeverity severity, std::string message,
             std::optional<RecorderLifecycleState> returnState);
  static void notify(const std::function<void()>& callback) {
    if (callback) callback();
  }

  Clock now_;
  Observer observer_;
  RecorderLifecycleState state_ = RecorderLifecycleState::homeIdle;
  // A deque, so dropping the oldest entry costs no shift of the other 499.
  std::deque<RecorderLifecycleTransition> transitions_;
  std::optional<RecorderLifecycleErrorContext> error_;
};

}  // namespace zividadaz::app
