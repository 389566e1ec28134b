#pragma once

// Owners for PulseAudio client handles: each deleter calls the library's own release function, so
// no PulseAudio object is ever released by hand. A context must be destroyed before the main
// loop it was created on: declare the loop first.

#include <pulse/pulseaudio.h>

#include <memory>
#include <string>

#include "engine/support/errors/EngineError.h"

namespace zividadaz::desktop {

struct PulseMainloopDeleter {
  void operator()(pa_mainloop* loop) const noexcept { pa_mainloop_free(loop); }
};
// Disconnects (a no-op when never connected) and drops our reference.
struct PulseContextDeleter {
  void operator()(pa_context* context) const noexcept {
    pa_context_disconnect(context);
    pa_context_unref(context);
  }
};
struct PulseOperationDeleter {
  void operator()(pa_operation* operation) const noexcept { pa_operation_unref(operation); }
};

// A connected stream outlives our reference: its context holds one until the server lets it go,
// and meanwhile its callbacks keep firing with their user data. So the callbacks are cleared
// first (that data may be freed next), then a stream still connected is disconnected, then our
// reference goes. A stream whose creation the server has not answered yet cannot be disconnected;
// silenced, it lasts at most as long as its context.
struct PulseStreamDeleter {
  void operator()(pa_stream* stream) const noexcept {
    pa_stream_set_state_callback(stream, nullptr, nullptr);
    pa_stream_set_read_callback(stream, nullptr, nullptr);
    pa_stream_set_write_callback(stream, nullptr, nullptr);
    pa_stream_set_overflow_callback(stream, nullptr, nullptr);
    pa_stream_set_underflow_callback(stream, nullptr, nullptr);
    pa_stream_set_latency_update_callback(stream, nullptr, nullptr);
    pa_stream_set_moved_callback(stream, nullptr, nullptr);
    pa_stream_set_suspended_callback(stream, nullptr, nullptr);
    pa_stream_set_started_callback(stream, nullptr, nullptr);
    pa_stream_set_event_callback(stream, nullptr, nullptr);
    pa_stream_set_buffer_attr_callback(stream, nullptr, nullptr);
    if (PA_STREAM_IS_GOOD(pa_stream_get_state(stream))) pa_stream_disconnect(stream);
    pa_stream_unref(stream);
  }
};

using PulseMainloopPtr = std::unique_ptr<pa_mainloop, PulseMainloopDeleter>;
using PulseContextPtr = std::unique_ptr<pa_context, PulseContextDeleter>;
using PulseOperationPtr = std::unique_ptr<pa_operation, PulseOperationDeleter>;
using PulseStreamPtr = std::unique_ptr<pa_stream, PulseStreamDeleter>;

// A failed PulseAudio call: the step, then ": " and PulseAudio's own text for the code.
class PulseAudioError : public EngineError {
 public:
  PulseAudioError(const std::string& step, int code)
      : EngineError(step + ": " + pa_strerror(code)), code_(code) {}

  // A PA_ERR_* value.
  int code() const noexcept { return code_; }

 private:
  int code_;
};

}  // namespace zividadaz::desktop
