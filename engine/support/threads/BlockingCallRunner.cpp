#include "engine/support/threads/BlockingCallRunner.h"

#include <string>

#include "engine/support/threads/ThreadName.h"

namespace zividadaz {

// One call's thread and whether its call has ended (what the call held already gone).
struct BlockingCallRunner::Running {
  struct Ending {
    std::string threadName;
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;

    void finish() {
      {
        const std::lock_guard lock(mutex);
        done = true;
      }
      ended.notify_all();
    }
    bool finished() {
      const std::lock_guard lock(mutex);
      return done;
    }
    bool waitUntil(Clock::time_point deadline) {
      std::unique_lock lock(mutex);
      return ended.wait_until(lock, deadline, [this] { return done; });
    }
  };

  std::shared_ptr<Ending> ending;
  std::jthread thread;
};

bool BlockingCallRunner::AnswerGate::enter() {
  const std::lock_guard lock(mutex);
  if (closed) return false;
  ++inside;
  return true;
}

void BlockingCallRunner::AnswerGate::leave() {
  {
    const std::lock_guard lock(mutex);
    --inside;
  }
  left.notify_all();
}

void BlockingCallRunner::AnswerGate::close() {
  std::unique_lock lock(mutex);
  closed = true;
  // Answers are quick hand-overs to their owner, who is still alive while this waits.
  left.wait(lock, [this] { return inside == 0; });
}

BlockingCallRunner::BlockingCallRunner(RecoverableFailureLog log, std::chrono::milliseconds shutdownBound)
    : log_(log), shutdownBound_(shutdownBound), gate_(std::make_shared<AnswerGate>(std::move(log))) {}

BlockingCallRunner::~BlockingCallRunner() { shutdown(); }

std::optional<std::stop_source> BlockingCallRunner::launch(std::string_view threadName, Body body) {
  auto ending = std::make_shared<Running::Ending>();
  ending->threadName = std::string(threadName.substr(0, 15));
  std::vector<Running> ended;
  std::stop_source stop;
  {
    const std::lock_guard lock(mutex_);
    if (shutDown_) return std::nullopt;
    // The threads of ended calls are joined below, outside the lock; they are leaving already.
    for (auto it = running_.begin(); it != running_.end();) {
      if (it->ending->finished()) {
        ended.push_back(std::move(*it));
        it = running_.erase(it);
      } else {
        ++it;
      }
    }
    Running call{ending, std::jthread([ending, body = std::move(body)](std::stop_token token) mutable {
                   nameCurrentThread(ending->threadName);
                   {
                     // What the call holds goes before it counts as ended, so a join after the
                     // end never waits for a destructor the call set off.
                     Body run = std::move(body);
                     run(std::move(token));
                   }
                   ending->finish();
                 })};
    stop = call.thread.get_stop_source();
    running_.push_back(std::move(call));
  }
  return stop;
}

void BlockingCallRunner::shutdown() {
  std::vector<Running> running;
  {
    const std::lock_guard lock(mutex_);
    if (shutDown_) return;
    shutDown_ = true;
    running = std::move(running_);
  }
  gate_->close();
  for (Running& call : running) call.thread.request_stop();
  const Clock::time_point deadline = Clock::now() + shutdownBound_;
  for (Running& call : running) {
    if (call.ending->waitUntil(deadline)) continue;
    log_.log("shutdown", "a blocking call did not end within the shutdown bound and is left to end by itself",
             {{"thread", call.ending->threadName}, {"boundMilliseconds", std::to_string(shutdownBound_.count())}});
    // It owns what it touches and reports only into shared boxes or the closed gate.
    call.thread.detach();
  }
  // The calls that ended are joined here.
}

}  // namespace zividadaz
