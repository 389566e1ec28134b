#pragma once

#include <memory>
#include <stop_token>
#include <string>
#include <utility>

#include "engine/support/threads/SerialWorker.h"

namespace zividadaz {

// A thread started ahead, on a thread that can afford the start, that waits for the one job it
// is then handed: handing it over costs the receiving thread a lock and a wake-up, where starting
// a thread costs it a quarter of a millisecond and more. Moved like a `std::jthread`; going (or
// being assigned to) asks its job to stop and joins it, whether or not a job was handed over.
//
//   ParkedThread probe = ParkedThread::start();            // on a worker
//   probe.run([](std::stop_token stop) { ... });           // later, on the main thread
class ParkedThread {
 public:
  using Job = SerialWorker::Job;

  ParkedThread() = default;
  ParkedThread(ParkedThread&& other) noexcept = default;
  // The thread held before is stopped and joined.
  ParkedThread& operator=(ParkedThread&& other) noexcept = default;
  ~ParkedThread() = default;

  // A thread waiting for its job, named `name` for debuggers and `top`.
  static ParkedThread start(std::string name = "parked-job") {
    ParkedThread parked;
    parked.name_ = name;
    // A job handed over before a stop still runs, with its token stopped.
    parked.worker_ = std::make_unique<SerialWorker>(std::move(name), SerialWorker::AtStop::RunsWaitingJobs);
    return parked;
  }

  // Whether a started thread still waits for its job.
  bool parked() const {
    // A thread asked to stop before its job came has gone, or is going.
    return worker_ && !handedOver_ && !worker_->stopRequested();
  }

  // Runs `job` on the parked thread; without one (none started, or its job already handed over)
  // on a thread started here, the thread held before stopped and joined first.
  void run(Job job) {
    if (!parked()) {
      worker_.reset();
      *this = start(name_.empty() ? std::string("parked-job") : name_);
    }
    handedOver_ = true;
    worker_->post(std::move(job));
  }

  void request_stop() {
    if (worker_) worker_->requestStop();
  }
  bool joinable() const { return worker_ != nullptr; }

 private:
  std::string name_;
  std::unique_ptr<SerialWorker> worker_;
  bool handedOver_ = false;
};

}  // namespace zividadaz
