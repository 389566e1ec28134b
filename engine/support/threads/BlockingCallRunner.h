#pragma once

#include <chrono>
#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <thread>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "engine/support/errors/CancellationError.h"
#include "engine/support/errors/RecoverableFailure.h"
#include "engine/support/threads/OneShotResult.h"

namespace zividadaz {

// Runs calls that may block for as long as somebody else decides (an X server's reply, a stream's
// start), each on a named thread of its own, so that whoever waits for one can stop waiting. The
// policy, the same for every owner:
//   - the caller waits at most as long as it chooses: `callWithin` with a bound, or its own
//     `OneShotResult` deadline or cancellation over `start`; a call it gave up on runs on;
//   - each call is handed a stop token, requested at `shutdown` (and by `callWithin` when asked);
//   - `shutdown` (also the destructor) waits for the calls still running until one bound shared
//     by all of them; a call still running then is logged and left to end by itself, so a call
//     that never answers cannot hold the owner's end or the application's quit;
//   - so a call may outlive its runner: it must own (by shared ownership) everything it touches,
//     never the runner's owner. An answer (`startThen`) is the exception: it is handed over only
//     before `shutdown`, which waits for one under way; after it no answer comes and no call starts.
// Any thread may start calls; `shutdown` runs on the owner's thread.
class BlockingCallRunner {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr std::chrono::milliseconds kDefaultShutdownBound{2000};

  // What `callWithin` does to a call still running when its bound passes.
  enum class AtBound { LetsItRun, AsksItToStop };

  // `log` is the owner's: a call left behind at shutdown is logged there.
  explicit BlockingCallRunner(RecoverableFailureLog log,
                              std::chrono::milliseconds shutdownBound = kDefaultShutdownBound);
  BlockingCallRunner(const BlockingCallRunner&) = delete;
  BlockingCallRunner& operator=(const BlockingCallRunner&) = delete;
  ~BlockingCallRunner();

  // Runs `call(stop_token)` on a thread named `threadName` (15 characters at most); the value it
  // returns (`std::monostate` for none) or the error it throws goes to `completion`, also after
  // shutdown. After shutdown nothing runs and `completion` fails with `CancellationError`. The
  // stop source returned is the call's own.
  template <class T, class Call>
  std::stop_source start(std::string_view threadName, Call call, OneShotCompletion<T> completion);

  // The same, handing the value to `answer` on the call's thread, unless shutdown began first.
  // `answer` must be quick and must not call the runner. An error of the call is logged instead.
  template <class Call, class Answer>
  std::stop_source startThen(std::string_view threadName, Call call, Answer answer);

  // Runs `call` as `start` does and waits for it at most `bound`: its value, its error thrown, or
  // nullopt when the bound passed first (the call running on, asked to stop or not).
  template <class T, class Call>
  std::optional<T> callWithin(std::string_view threadName, std::chrono::nanoseconds bound, Call call,
                              AtBound atBound);

  // Asks every call under way to stop and waits for them until the shutdown bound; the calls
  // still running then are logged and left behind. Runs once; a second call does nothing.
  void shutdown();

 private:
  using Body = std::function<void(std::stop_token)>;
  struct Running;

  // Whether answers may still be handed over, and how many are under way. Shared with the calls.
  struct AnswerGate {
    explicit AnswerGate(RecoverableFailureLog failureLog) : log(std::move(failureLog)) {}
    // False once shutdown began; otherwise counts the answer in.
    bool enter();
    void leave();
    // Refuses later answers and waits for the one under way.
    void close();

    // Leaves the gate on the way out of an answer.
    struct Leaving {
      AnswerGate& gate;
      ~Leaving() { gate.leave(); }
    };

    const RecoverableFailureLog log;
    std::mutex mutex;
    std::condition_variable left;
    bool closed = false;
    int inside = 0;
  };

  // The call's stop source, or nullopt after shutdown. `body` must not throw.
  std::optional<std::stop_source> launch(std::string_view threadName, Body body);

  template <class T, class Call>
  static T invoke(Call& call, std::stop_token stop) {
    if constexpr (std::is_same_v<T, std::monostate> && std::is_void_v<std::invoke_result_t<Call&, std::stop_token>>) {
      call(std::move(stop));
      return std::monostate();
    } else {
      return call(std::move(stop));
    }
  }

  const RecoverableFailureLog log_;
  const std::chrono::milliseconds shutdownBound_;
  const std::shared_ptr<AnswerGate> gate_;
  std::mutex mutex_;
  bool shutDown_ = false;
  std::vector<Running> running_;  // guarded by mutex_
};

// --- templates ---

template <class T, class Call>
std::stop_source BlockingCallRunner::start(std::string_view threadName, Call call, OneShotCompletion<T> completion) {
  std::optional<std::stop_source> stop =
      launch(threadName, [call = std::move(call), completion](std::stop_token token) mutable {
        try {
          completion.succeed(invoke<T>(call, std::move(token)));
        } catch (...) {
          completion.fail(std::current_exception());
        }
      });
  if (stop) return *stop;
  completion.fail(std::make_exception_ptr(CancellationError()));
  std::stop_source refused;
  refused.request_stop();
  return refused;
}

template <class Call, class Answer>
std::stop_source BlockingCallRunner::startThen(std::string_view threadName, Call call, Answer answer) {
  std::optional<std::stop_source> stop =
      launch(threadName, [call = std::move(call), answer = std::move(answer), gate = gate_](std::stop_token token) mutable {
        std::optional<std::invoke_result_t<Call&, std::stop_token>> value;
        try {
          value.emplace(call(std::move(token)));
        } catch (const std::exception& error) {
          gate->log.log("startThen.call", error);
          return;
        } catch (...) {
          gate->log.log("startThen.call", "an unknown error");
          return;
        }
        if (!gate->enter()) return;
        const AnswerGate::Leaving leaving{*gate};
        answer(std::move(*value));
      });
  if (stop) return *stop;
  std::stop_source refused;
  refused.request_stop();
  return refused;
}

namespace blocking_call_runner_detail {
// Ends a bounded wait whose bound passed first.
struct BoundPassed {};
}  // namespace blocking_call_runner_detail

template <class T, class Call>
std::optional<T> BlockingCallRunner::callWithin(std::string_view threadName, std::chrono::nanoseconds bound, Call call,
                                                AtBound atBound) {
  auto box = std::make_shared<OneShotResult<T>>();
  std::stop_source stop = start(threadName, std::move(call), OneShotCompletion<T>(box));
  try {
    return box->waitUntil({}, Clock::now() + bound,
                          std::make_exception_ptr(blocking_call_runner_detail::BoundPassed{}));
  } catch (const blocking_call_runner_detail::BoundPassed&) {
    if (atBound == AtBound::AsksItToStop) stop.request_stop();
    return std::nullopt;
  }
}

}  // namespace zividadaz
