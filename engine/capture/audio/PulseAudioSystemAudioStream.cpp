#include "engine/capture/audio/PulseAudioSystemAudioStream.h"

#include <pthread.h>
#include <pulse/pulseaudio.h>

#include <algorithm>
#include <cstring>
#include <utility>

#include "engine/capture/audio/PulseAudioRecordStream.h"
#include "engine/desktop/PulseAudioConnection.h"
#include "engine/support/errors/CancellationError.h"

namespace zividadaz {
namespace {

using desktop::PulseAudioError;

using pulse_capture::kConnectTimeout;
using pulse_capture::kStartTimeout;
// A tenth of a second: five of the 20 ms blocks the stream asks the server for.
constexpr int kBlockSamples = PulseAudioSystemAudioStream::kSampleRate / 10;
// PulseAudio names the default sink's monitor so, whatever the sink is called.
constexpr const char* kDefaultMonitor = "@DEFAULT_MONITOR@";

}  // namespace

PulseAudioSystemAudioStream::PulseAudioSystemAudioStream(std::optional<std::string> server,
                                                         std::function<void(media::FramePtr)> deliver,
                                                         std::function<void(std::exception_ptr)> failed)
    : server_(std::move(server)),
      deliver_(std::move(deliver)),
      failed_(std::move(failed)),
      started_(std::make_shared<OneShotResult<std::monostate>>()),
      blocks_(kSampleRate, kChannels, kBlockSamples) {}

PulseAudioSystemAudioStream::~PulseAudioSystemAudioStream() { stop(); }

void PulseAudioSystemAudioStream::start(std::stop_token cancel) {
  worker_ = std::jthread([this](std::stop_token stop) { run(std::move(stop)); });
  try {
    started_->waitUntil(std::move(cancel), std::chrono::steady_clock::now() + kStartTimeout,
                        std::make_exception_ptr(PulseAudioError("system audio start", PA_ERR_TIMEOUT)));
  } catch (...) {
    stop();
    throw;
  }
}

void PulseAudioSystemAudioStream::stop() noexcept {
  if (!worker_.joinable()) return;
  worker_.request_stop();
  worker_.join();
}

void PulseAudioSystemAudioStream::run(std::stop_token stop) {
  pthread_setname_np(pthread_self(), "system-audio");
  try {
    runStream(stop);
  } catch (...) {
    // Before the start this fails the start; afterwards the stream died on its own.
    if (!started_->fail(std::current_exception()) && !stop.stop_requested()) failed_(std::current_exception());
  }
}

void PulseAudioSystemAudioStream::runStream(std::stop_token stop) {
  desktop::PulseAudioConnection pulse(server_, "Zividadaz system audio", kConnectTimeout);
  const desktop::PulseStreamPtr stream = pulse_capture::connectRecordStream(
      pulse, {.name = "System audio",
              .source = kDefaultMonitor,
              .sampleRate = kSampleRate,
              .channels = kChannels,
              .flags = pulse_capture::kTimedRecordFlags,
              .onState = &onStreamState,
              .onRead = &onStreamRead,
              .user = this});
  pa_mainloop* loop = pulse.mainloop();
  const std::stop_callback wake(stop, [loop] { pa_mainloop_wakeup(loop); });
  while (!stop.stop_requested() && !streamEnded_) {
    if (pa_mainloop_iterate(loop, 1, nullptr) < 0) throw PulseAudioError("pa_mainloop_iterate", PA_ERR_INTERNAL);
  }
  if (readError_) std::rethrow_exception(readError_);
  if (streamEnded_ && !stop.stop_requested()) {
    throw PulseAudioError("system audio stream", pa_context_errno(pulse.context()));
  }
  pa_stream_disconnect(stream.get());
}

void PulseAudioSystemAudioStream::onStreamState(pa_stream* stream, void* user) {
  auto* self = static_cast<PulseAudioSystemAudioStream*>(user);
  switch (pa_stream_get_state(stream)) {
    case PA_STREAM_READY: self->started_->succeed(std::monostate()); break;
    case PA_STREAM_FAILED:
    case PA_STREAM_TERMINATED: self->streamEnded_ = true; break;
    default: break;
  }
}

void PulseAudioSystemAudioStream::onStreamRead(pa_stream* stream, std::size_t, void* user) {
  auto* self = static_cast<PulseAudioSystemAudioStream*>(user);
  // Nothing may unwind through PulseAudio's loop: the error ends the loop and is thrown after it.
  try {
    self->readAvailable(stream);
  } catch (...) {
    self->readError_ = std::current_exception();
    self->streamEnded_ = true;
  }
}

void PulseAudioSystemAudioStream::readAvailable(pa_stream* stream) {
  while (pa_stream_readable_size(stream) > 0) {
    const void* data = nullptr;
    std::size_t bytes = 0;
    if (pa_stream_peek(stream, &data, &bytes) < 0 || bytes == 0) return;
    const int samples = static_cast<int>(bytes / (kChannels * sizeof(float)));
    // Stamped by when its first sample was played.
    const std::int64_t pts = stamps_.next(stream, samples);
    // In pooled blocks; a read longer than one block (the worker was held up) goes in several.
    for (int done = 0; done < samples;) {
      const int count = std::min(samples - done, blocks_.maxSamples());
      media::FramePtr block = blocks_.acquire(count);
      block->pts = pts + done;
      const std::size_t blockBytes = static_cast<std::size_t>(count) * kChannels * sizeof(float);
      if (data != nullptr) {
        std::memcpy(block->data[0], static_cast<const float*>(data) + static_cast<std::ptrdiff_t>(done) * kChannels,
                    blockBytes);
      } else {
        // A hole the server reports: silence keeps later sound at its time.
        std::memset(block->data[0], 0, blockBytes);
      }
      deliver_(std::move(block));
      done += count;
    }
    pa_stream_drop(stream);
  }
}

}  // namespace zividadaz
