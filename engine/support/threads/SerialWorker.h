#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <stop_token>
#include <string>
#include <thread>

namespace zividadaz {

// One thread that runs the jobs handed to it one after another, in the order they came. `post`
// may be called from any thread; a job is handed the thread's stop token, to watch wherever it
// may wait long. Jobs must not throw.
//
// Going (or `requestStop`) asks the thread to stop; the destructor then joins it. What a stop
// does to the jobs still waiting is the owner's choice: run them all first (a file still to be
// written) or leave them (pictures nobody will show). The job under way always ends of itself.
// A stop holds from the moment it is asked, also before a thread that starts with its first job
// has started: from then on `post` refuses every job.
class SerialWorker {
 public:
  using Job = std::function<void(std::stop_token)>;

  enum class AtStop { RunsWaitingJobs, DropsWaitingJobs };
  enum class Start { Now, WithFirstJob };

  // `name` names the thread for debuggers and `top` (empty: left unnamed). A thread started with
  // the first job costs nothing to an owner that never posts one.
  SerialWorker(std::string name, AtStop atStop, Start start = Start::Now);
  SerialWorker(const SerialWorker&) = delete;
  SerialWorker& operator=(const SerialWorker&) = delete;
  ~SerialWorker();

  // False, and the job dropped unrun, once a stop was asked.
  bool post(Job job);
  void requestStop();
  bool stopRequested() const;

 private:
  void serve(const std::stop_token& stop);
  void startLocked();

  const std::string name_;
  const AtStop atStop_;
  mutable std::mutex mutex_;
  std::condition_variable_any wake_;
  std::deque<Job> jobs_;
  bool stopAsked_ = false;
  std::jthread thread_;  // last: stopped and joined before the queue goes
};

}  // namespace zividadaz
