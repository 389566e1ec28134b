#include "app/recorder/model/RecorderLifecycle.h"

#include <utility>

namespace zividadaz::app {

RecorderLifecycle::RecorderLifecycle(Clock now, Observer observer)
    : now_(std::move(now)), observer_(std::move(observer)) {}

void RecorderLifecycle::transition(RecorderLifecycleState target, std::string event,
                                   std::optional<std::string> detail, bool allowNoop) {
  const RecorderLifecycleState from = state_;
  if (from == target && !allowNoop) return;
  state_ = target;
  notify(observer_.stateChanged);
  transitions_.push_back({Uuid::random(), from, std::move(event), target, now_(), std::move(detail)});
  while (transitions_.size() > kMaxTransitions) transitions_.pop_front();
  notify(observer_.transitionsChanged);
}

void RecorderLifecycle::raiseBlockingError(RecorderLifecycleErrorID id, std::string message,
                                           std::optional<RecorderLifecycleState> returnState) {
  raise(id, RecorderLifecycleErrorSeverity::blocking, std::move(message), returnState);
}

void RecorderLifecycle::raiseRecoverableError(RecorderLifecycleErrorID id, std::string message,
                                              std::optional<RecorderLifecycleState> returnState) {
  raise(id, RecorderLifecycleErrorSeverity::recoverable, std::move(message), returnState);
}

void RecorderLifecycle::clearError() {
  error_.reset();
  notify(observer_.errorChanged);
}

void RecorderLifecycle::raise(RecorderLifecycleErrorID id, RecorderLifecycleErrorSeverity severity,
                              std::string message, std::optional<RecorderLifecycleState> returnState) {
  const bool blocking = severity == RecorderLifecycleErrorSeverity::blocking;
  error_ = RecorderLifecycleErrorContext{id, severity, message, state_, returnState, now_()};
  notify(observer_.errorChanged);
  const std::string prefix = blocking ? "error_blocking:" : "error_recoverable:";
  transition(blocking ? RecorderLifecycleState::errorBlocking : RecorderLifecycleState::errorRecoverable,
             prefix + std::string(rawValue(id)), std::move(message), true);
}

}  // namespace zividadaz::app
