#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "engine/desktop/PulseAudioHandles.h"

namespace zividadaz::desktop {

// One short conversation with a PulseAudio server on a private main loop, run on the calling
// thread. Every step shares one deadline, so a server that accepts the connection and then
// stays silent cannot hold the caller longer than the given time.
class PulseAudioConnection {
 public:
  // Connects to `server` ("unix:/run/user/1000/pulse/native"; nullopt: the server the
  // environment names) without ever spawning one. Throws `PulseAudioError` when the server
  // cannot be reached or does not answer before the deadline.
  PulseAudioConnection(const std::optional<std::string>& server, std::string_view clientName,
                       std::chrono::milliseconds timeout);

  PulseAudioConnection(const PulseAudioConnection&) = delete;
  PulseAudioConnection& operator=(const PulseAudioConnection&) = delete;

  pa_context* context() const noexcept { return context_.get(); }
  // The loop the context runs on, for a caller that goes on running it (a record stream). Not
  // bounded by the deadline.
  pa_mainloop* mainloop() const noexcept { return loop_.get(); }

  // Runs the loop until `operation` (the result of a pa_context_* call, or null when the call
  // was refused) has finished. Throws `PulseAudioError` for a refused or cancelled operation and
  // at the deadline; `step` names the call in the message.
  void wait(pa_operation* operation, std::string_view step);

 private:
  template <class Done>
  void iterateUntil(Done done, std::string_view step);

  PulseMainloopPtr loop_;
  PulseContextPtr context_;
  std::chrono::steady_clock::time_point deadline_;
};

}  // namespace zividadaz::desktop
