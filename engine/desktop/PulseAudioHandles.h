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

struct PulseStreamDeleter {
  void operator()(pa_stream* stream) const noexcept { pa_stream_unref(stream); }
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
