#include "engine/capture/PulseAudioMicrophoneRecording.h"

#include <pthread.h>
#include <pulse/pulseaudio.h>

#include <algorithm>
#include <chrono>
#include <stop_token>
#include <utility>

extern "C" {
#include <libavutil/channel_layout.h>
}

#include "engine/capture/MicrophoneCaptureError.h"
#include "engine/capture/PulseAudioRecordStream.h"
#include "engine/desktop/PulseAudioConnection.h"

namespace zividadaz {
namespace {

using desktop::PulseAudioError;

using pulse_capture::kConnectTimeout;
using pulse_capture::kStartTimeout;
constexpr std::int64_t kFlushEverySamples = PulseAudioMicrophoneRecording::kSampleRate;
constexpr std::size_t kSilenceChunk = 4096;
// How far the sound may run ahead of the clock before the excess counts as backlog.
constexpr std::chrono::milliseconds kClockSlack{30};
// How long a stop waits for the sound up to it, and how often it looks meanwhile.
constexpr std::chrono::milliseconds kTailWait{250};
constexpr std::chrono::milliseconds kTailPoll{10};

struct DefaultSourceInfo {
  std::string name;
  bool found = false;
  std::uint32_t monitorOfSink = PA_INVALID_INDEX;
};

// The default source's name; a missing default source, or one that monitors a sink (the sound
// being played, not a microphone), cannot record.
std::string defaultInputSource(desktop::PulseAudioConnection& pulse) {
  DefaultSourceInfo source;
  pulse.wait(pa_context_get_server_info(
                 pulse.context(),
                 [](pa_context*, const pa_server_info* info, void* user) {
                   if (info != nullptr && info->default_source_name != nullptr) {
                     static_cast<DefaultSourceInfo*>(user)->name = info->default_source_name;
                   }
                 },
                 &source),
             "pa_context_get_server_info");
  if (source.name.empty()) throw PulseAudioError("default source", PA_ERR_NOENTITY);
  pulse.wait(pa_context_get_source_info_by_name(
                 pulse.context(), source.name.c_str(),
                 [](pa_context*, const pa_source_info* info, int eol, void* user) {
                   if (eol != 0 || info == nullptr) return;
                   auto* found = static_cast<DefaultSourceInfo*>(user);
                   found->found = true;
                   found->monitorOfSink = info->monitor_of_sink;
                 },
                 &source),
             "pa_context_get_source_info_by_name");
  if (!source.found) throw PulseAudioError("default source", PA_ERR_NOENTITY);
  if (source.monitorOfSink != PA_INVALID_INDEX) throw PulseAudioError("default source", PA_ERR_NOTSUPPORTED);
  return source.name;
}

media::MediaEncoder openEncoder() {
  return media::MediaEncoder::aac(media::AacEncoderSettings{PulseAudioMicrophoneRecording::kSampleRate, 1, 128000, true});
}

}  // namespace

PulseAudioMicrophoneRecording::PulseAudioMicrophoneRecording(const std::filesystem::path& outputFile,
                                                             const std::optional<std::string>& server)
    : muxer_(outputFile, "mp4"),
      encoder_(openEncoder()),
      packet_(av_packet_alloc()),
      frame_(media::allocateFrame()),
      fifo_(av_audio_fifo_alloc(AV_SAMPLE_FMT_FLTP, 1, kSampleRate)),
      silence_(kSilenceChunk, 0.0f),
      started_(std::make_shared<OneShotResult<std::monostate>>()) {
  if (!packet_ || !fifo_) throw media::FfmpegError("Allocating the microphone encoder", AVERROR(ENOMEM));
  stream_ = muxer_.addStream(encoder_.context());
  frame_->format = AV_SAMPLE_FMT_FLTP;
  frame_->sample_rate = kSampleRate;
  av_channel_layout_default(&frame_->ch_layout, 1);
  frame_->nb_samples = encoder_.frameSize();
  media::checkFfmpeg(av_frame_get_buffer(frame_.get(), 0), "Allocating a sound frame");
  // The encoder's priming fills the first samples, so its packets begin at zero and the file's
  // length is the recorded sound's (a fragmented file carries no edit list to hide the priming).
  nextFramePts_ = encoder_.context().initial_padding;

  worker_ = std::jthread([this, server](std::stop_token stop) { run(std::move(stop), server); });
  try {
    started_->waitUntil(std::stop_token(), std::chrono::steady_clock::now() + kStartTimeout, nullptr);
  } catch (...) {
    worker_.request_stop();
    worker_.join();
    throw MicrophoneCaptureError(MicrophoneCaptureErrorCase::unableToStartRecording);
  }
}

PulseAudioMicrophoneRecording::~PulseAudioMicrophoneRecording() {
  worker_.request_stop();
  if (worker_.joinable()) worker_.join();
}

std::exception_ptr PulseAudioMicrophoneRecording::finish() noexcept {
  if (finished_) return nullptr;
  finished_ = true;
  worker_.request_stop();
  if (worker_.joinable()) worker_.join();
  if (error_) return error_;
  try {
    // Sound the server never delivered in time becomes silence, so the file lasts as long as the
    // recording did and stays in step with what was recorded beside it.
    if (stoppedAt_) writeSilence(samplesDue(*stoppedAt_) - samplesReceived_);
    const int rest = av_audio_fifo_size(fifo_.get());
    if (rest > 0) encodeFrame(rest);
    encoder_.send(nullptr);
    writePackets();
    muxer_.finish();
  } catch (...) {
    return std::current_exception();
  }
  return nullptr;
}

void PulseAudioMicrophoneRecording::run(std::stop_token stop, std::optional<std::string> server) {
  pthread_setname_np(pthread_self(), "microphone");
  try {
    runStream(stop, server);
  } catch (...) {
    fail(std::current_exception());
  }
}

void PulseAudioMicrophoneRecording::runStream(std::stop_token stop, const std::optional<std::string>& server) {
  desktop::PulseAudioConnection pulse(server, "Zividadaz microphone", kConnectTimeout);
  const std::string source = defaultInputSource(pulse);
  const desktop::PulseStreamPtr stream = pulse_capture::connectRecordStream(
      pulse, {.name = "Microphone",
              .source = source.c_str(),
              .sampleRate = kSampleRate,
              .channels = 1,
              .onState = &onStreamState,
              .onRead = &onStreamRead,
              .user = this});
  pa_mainloop* loop = pulse.mainloop();
  const std::stop_callback wake(stop, [loop] { pa_mainloop_wakeup(loop); });
  while (!streamEnded_ && !error_) {
    int pollTimeout = -1;
    if (stop.stop_requested()) {
      // The sound up to the stop is still on its way from the server: collect it for a moment.
      const auto now = std::chrono::steady_clock::now();
      if (!stoppedAt_) stoppedAt_ = now;
      if (samplesReceived_ >= samplesDue(*stoppedAt_) || now >= *stoppedAt_ + kTailWait) break;
      pollTimeout = static_cast<int>(std::chrono::duration_cast<std::chrono::microseconds>(kTailPoll).count());
    }
    if (pa_mainloop_prepare(loop, pollTimeout) < 0 || pa_mainloop_poll(loop) < 0 || pa_mainloop_dispatch(loop) < 0) {
      throw PulseAudioError("pa_mainloop_iterate", PA_ERR_INTERNAL);
    }
  }
  if (streamEnded_ && !error_) {
    throw PulseAudioError("microphone stream", pa_context_errno(pulse.context()));
  }
  pa_stream_disconnect(stream.get());
}

void PulseAudioMicrophoneRecording::onStreamState(pa_stream* stream, void* user) {
  auto* self = static_cast<PulseAudioMicrophoneRecording*>(user);
  switch (pa_stream_get_state(stream)) {
    case PA_STREAM_READY:
      try {
        media::Dictionary options;
        // Audio packets are all key frames, so fragments are cut by time, about every second.
        options.set("movflags", "empty_moov+default_base_moof");
        options.set("frag_duration", "1000000");
        self->muxer_.start(options);
        self->readyAt_ = std::chrono::steady_clock::now();
        self->started_->succeed(std::monostate());
      } catch (...) {
        self->fail(std::current_exception());
      }
      break;
    case PA_STREAM_FAILED:
    case PA_STREAM_TERMINATED: self->streamEnded_ = true; break;
    default: break;
  }
}

void PulseAudioMicrophoneRecording::onStreamRead(pa_stream* stream, std::size_t, void* user) {
  auto* self = static_cast<PulseAudioMicrophoneRecording*>(user);
  try {
    self->readAvailable(stream);
  } catch (...) {
    self->fail(std::current_exception());
  }
}

void PulseAudioMicrophoneRecording::readAvailable(pa_stream* stream) {
  if (error_ || !muxer_.started()) return;
  while (pa_stream_readable_size(stream) > 0) {
    const void* data = nullptr;
    std::size_t bytes = 0;
    if (pa_stream_peek(stream, &data, &bytes) < 0) {
      throw PulseAudioError("pa_stream_peek", pa_context_errno(pa_stream_get_context(stream)));
    }
    if (bytes == 0) break;
    const int count = static_cast<int>(bytes / sizeof(float));
    const int backlog = samplesAheadOfClock(count);
    if (backlog >= count) {
      // Sound from before the stream started.
    } else if (data != nullptr) {
      bufferSamples(static_cast<const float*>(data) + backlog, count - backlog);
    } else {
      // A hole: the server lost that much sound; silence keeps later sound at its time.
      writeSilence(count - backlog);
    }
    pa_stream_drop(stream);
  }
}

std::int64_t PulseAudioMicrophoneRecording::samplesDue(std::chrono::steady_clock::time_point at) const {
  return std::chrono::duration_cast<std::chrono::microseconds>(at - readyAt_).count() * kSampleRate / 1'000'000;
}

int PulseAudioMicrophoneRecording::samplesAheadOfClock(int count) const {
  const auto now = stoppedAt_ ? *stoppedAt_ : std::chrono::steady_clock::now() + kClockSlack;
  const std::int64_t ahead = samplesReceived_ + count - samplesDue(now);
  return static_cast<int>(std::clamp<std::int64_t>(ahead, 0, count));
}

void PulseAudioMicrophoneRecording::writeSilence(std::int64_t count) {
  while (count > 0) {
    const int chunk = static_cast<int>(std::min<std::int64_t>(count, static_cast<std::int64_t>(silence_.size())));
    bufferSamples(silence_.data(), chunk);
    count -= chunk;
  }
}

void PulseAudioMicrophoneRecording::bufferSamples(const float* samples, int count) {
  samplesReceived_ += count;
  void* planes[1] = {const_cast<float*>(samples)};
  media::checkFfmpeg(av_audio_fifo_write(fifo_.get(), planes, count), "Buffering microphone sound");
  const int frameSize = encoder_.frameSize();
  while (av_audio_fifo_size(fifo_.get()) >= frameSize) encodeFrame(frameSize);
}

void PulseAudioMicrophoneRecording::encodeFrame(int samples) {
  media::checkFfmpeg(av_frame_make_writable(frame_.get()), "Preparing a sound frame");
  frame_->nb_samples = samples;
  media::checkFfmpeg(av_audio_fifo_read(fifo_.get(), reinterpret_cast<void**>(frame_->data), samples),
                     "Reading buffered sound");
  frame_->pts = nextFramePts_;
  nextFramePts_ += samples;
  encoder_.send(frame_.get());
  writePackets();
  samplesSinceFlush_ += samples;
  if (samplesSinceFlush_ >= kFlushEverySamples) {
    samplesSinceFlush_ = 0;
    muxer_.flush();
  }
}

void PulseAudioMicrophoneRecording::writePackets() {
  while (encoder_.receive(*packet_)) muxer_.write(*packet_, stream_);
}

void PulseAudioMicrophoneRecording::fail(std::exception_ptr error) {
  if (!error_) error_ = error;
  started_->fail(std::move(error));
}

}  // namespace zividadaz
