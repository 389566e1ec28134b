#include "engine/desktop/PulseAudioConnection.h"

namespace zividadaz::desktop {

PulseAudioConnection::PulseAudioConnection(const std::optional<std::string>& server, std::string_view clientName,
                                           std::chrono::milliseconds timeout)
    : loop_(pa_mainloop_new()), deadline_(std::chrono::steady_clock::now() + timeout) {
  if (!loop_) throw PulseAudioError("pa_mainloop_new", PA_ERR_INTERNAL);
  context_.reset(pa_context_new(pa_mainloop_get_api(loop_.get()), std::string(clientName).c_str()));
  if (!context_) throw PulseAudioError("pa_context_new", PA_ERR_INTERNAL);
  if (pa_context_connect(context_.get(), server ? server->c_str() : nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
    throw PulseAudioError("pa_context_connect", pa_context_errno(context_.get()));
  }
  iterateUntil(
      [this] {
        const pa_context_state_t state = pa_context_get_state(context_.get());
        if (!PA_CONTEXT_IS_GOOD(state)) throw PulseAudioError("pa_context_connect", pa_context_errno(context_.get()));
        return state == PA_CONTEXT_READY;
      },
      "pa_context_connect");
}

void PulseAudioConnection::wait(pa_operation* raw, std::string_view step) {
  if (raw == nullptr) throw PulseAudioError(std::string(step), pa_context_errno(context_.get()));
  const PulseOperationPtr operation(raw);
  iterateUntil(
      [&] {
        switch (pa_operation_get_state(operation.get())) {
          case PA_OPERATION_RUNNING: return false;
          case PA_OPERATION_DONE: return true;
          case PA_OPERATION_CANCELLED: break;
        }
        throw PulseAudioError(std::string(step), pa_context_errno(context_.get()));
      },
      step);
}

template <class Done>
void PulseAudioConnection::iterateUntil(Done done, std::string_view step) {
  using namespace std::chrono;
  while (!done()) {
    const auto remaining = duration_cast<microseconds>(deadline_ - steady_clock::now());
    if (remaining.count() <= 0) throw PulseAudioError(std::string(step), PA_ERR_TIMEOUT);
    // One loop turn split in its three steps, so the poll waits at most until the deadline.
    if (pa_mainloop_prepare(loop_.get(), static_cast<int>(std::min<microseconds::rep>(remaining.count(), 1'000'000))) <
            0 ||
        pa_mainloop_poll(loop_.get()) < 0 || pa_mainloop_dispatch(loop_.get()) < 0) {
      throw PulseAudioError(std::string(step), PA_ERR_INTERNAL);
    }
  }
}

}  // namespace zividadaz::desktop
