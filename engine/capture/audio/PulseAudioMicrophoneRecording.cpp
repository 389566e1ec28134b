#include "engine/capture/audio/PulseAudioMicrophoneRecording.h"

#include <pulse/pulseaudio.h>

#include <algorithm>
#include <chrono>
#include <stop_token>
#include <utility>

extern "C" {
#include <libavutil/channel_layout.h>
}

#include "engine/capture/audio/MicrophoneCaptureError.h"
#include "engine/capture/audio/PulseAudioRecordStream.h"
#include "engine/desktop/PulseAudioConnection.h"
#include "engine/support/threads/ThreadName.h"

namespace zividadaz {
namespace {

using desktop::PulseAudioError;

using pulse_capture::kConnectTimeout;
using pulse_capture::kStartTimeout;
constexpr std::int64_t kFlushEverySamples = PulseAudioMicrophoneRecording::kSampleRate;
constexpr std::size_t kSilenceChunk = 4096;
// How far a block's stamp may stray from the file's position before the file is moved to it.
constexpr std::int64_t kClockToleranceSamples = PulseAudioMicrophoneRecording::kSampleRate / 100;
// Sound kept while the movie's zero is not known yet; should the movie never begin, the file
// starts at the stream's start after this much rather than holding more.
constexpr std::size_t kMaxPendingSamples = 30 * PulseAudioMicrophoneRecording::kSampleRate;

std::int64_t captureSampleOf(std::int64_t microseconds) {
  return microseconds * PulseAudioMicrophoneRecording::kSampleRate / 1'000'000;
}

std::int64_t captureSampleOf(std::chrono::steady_clock::time_point at) {
  return captureSampleOf(std::chrono::duration_cast<std::chrono::microseconds>(at.time_since_epoch()).count());
}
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
                                                             const std::optional<std::string>& server,
                                                             std::shared_ptr<const RecordingClockZero> zero)
    : muxer_(outputFile, "mp4"),
      encoder_(openEncoder()),
      packet_(av_packet_alloc()),
      frame_(media::allocateFrame()),
      fifo_(av_audio_fifo_alloc(AV_SAMPLE_FMT_FLTP, 1, kSampleRate)),
      silence_(kSilenceChunk, 0.0f),
      zero_(std::move(zero)),
      placement_(encoder_.context().initial_padding, kClockToleranceSamples),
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
  } catch (const media::MovieFileError&) {
    // The file could not take its header (a full disk): the file system's failure, said as it is.
    worker_.request_stop();
    worker_.join();
    throw;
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
    resolveZero(true);
    if (soundLostAt_) {
      soundEndedAt_ = static_cast<double>(std::max<std::int64_t>(trackSampleAt(*soundLostAt_), 0)) / kSampleRate;
    }
    if (stoppedAt_) writeSilence(placement_.fillTo(trackSampleAt(*stoppedAt_)));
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
  nameCurrentThread("microphone");
  try {
    runStream(stop, server);
  } catch (...) {
    fail(std::current_exception());
  }
}

void PulseAudioMicrophoneRecording::runStream(std::stop_token stop, const std::optional<std::string>& server) {
  desktop::PulseAudioConnection pulse(server, "Zividadaz microphone", kConnectTimeout);
  const std::string source = defaultInputSource(pulse);
  // No sound the stream hands over was captured before it connected.
  stamps_ = pulse_capture::RecordBlockStamps(kSampleRate);
  const desktop::PulseStreamPtr stream = pulse_capture::connectRecordStream(
      pulse, {.name = "Microphone",
              .source = source.c_str(),
              .sampleRate = kSampleRate,
              .channels = 1,
              // A source that goes away ends the stream rather than moving it to another one,
              // which may be the monitor of what is played.
              .flags = static_cast<pa_stream_flags_t>(pulse_capture::kTimedRecordFlags | PA_STREAM_DONT_MOVE),
              .onState = &onStreamState,
              .onRead = &onStreamRead,
              .onTiming = &onStreamTiming,
              .user = this});
  pa_mainloop* loop = pulse.mainloop();
  const std::stop_callback wake(stop, [loop] { pa_mainloop_wakeup(loop); });
  while (!error_) {
    int pollTimeout = -1;
    if (streamEnded_ && !muxer_.started()) throw PulseAudioError("microphone stream", pa_context_errno(pulse.context()));
    if (streamEnded_ && !soundLostAt_) {
      // The source went away (unplugged, unloaded): the recording goes on to its stop without
      // sound, which the stop fills with silence, and says from where.
      soundLostAt_ = std::chrono::steady_clock::now();
    }
    if (stop.stop_requested()) {
      // The sound up to the stop is still on its way from the server: collect it for a moment.
      const auto now = std::chrono::steady_clock::now();
      if (!stoppedAt_) stoppedAt_ = now;
      const bool caughtUp = streamEnded_ || (resolveZero(false) && placement_.nextSample() >= trackSampleAt(*stoppedAt_));
      if (caughtUp || now >= *stoppedAt_ + kTailWait) break;
      pollTimeout = static_cast<int>(std::chrono::duration_cast<std::chrono::microseconds>(kTailPoll).count());
    }
    if (pa_mainloop_prepare(loop, pollTimeout) < 0 || pa_mainloop_poll(loop) < 0 || pa_mainloop_dispatch(loop) < 0) {
      throw PulseAudioError("pa_mainloop_iterate", PA_ERR_INTERNAL);
    }
  }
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
        self->readySample_ = captureSampleOf(std::chrono::steady_clock::now());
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

void PulseAudioMicrophoneRecording::onStreamTiming(pa_stream* stream, void* user) { onStreamRead(stream, 0, user); }

void PulseAudioMicrophoneRecording::readAvailable(pa_stream* stream) {
  if (error_ || !muxer_.started()) return;
  // Null data is a hole: the server lost that much sound, silence keeps later sound at its time.
  pulse_capture::readEachBlock(stream, 1, stamps_, [this](const float* samples, int count, std::int64_t captured) {
    acceptBlock(captured, samples, count);
  });
}

void PulseAudioMicrophoneRecording::acceptBlock(std::int64_t captureSample, const float* samples, int count) {
  if (resolveZero(false)) {
    placeBlock(captureSample, samples, count);
    return;
  }
  if (pending_.empty()) pendingStart_ = captureSample;
  if (samples != nullptr) {
    pending_.insert(pending_.end(), samples, samples + count);
  } else {
    pending_.insert(pending_.end(), static_cast<std::size_t>(count), 0.0f);
  }
  if (pending_.size() >= kMaxPendingSamples) resolveZero(true);
}

bool PulseAudioMicrophoneRecording::resolveZero(bool settle) {
  if (zeroSample_) return true;
  if (!zero_) {
    zeroSample_ = readySample_;
  } else if (const std::optional<std::int64_t> zero = zero_->get()) {
    zeroSample_ = captureSampleOf(*zero);
  } else if (settle) {
    zeroSample_ = readySample_;
  } else {
    return false;
  }
  if (!pending_.empty()) {
    placeBlock(pendingStart_, pending_.data(), static_cast<std::int64_t>(pending_.size()));
    pending_.clear();
    pending_.shrink_to_fit();
  }
  return true;
}

void PulseAudioMicrophoneRecording::placeBlock(std::int64_t captureSample, const float* samples, std::int64_t count) {
  // A sample's place on the track is its time since the movie's zero. The priming already sits
  // before the first placed sample (the placement begins after it), so the sound of the first
  // priming-long stretch is cut, as it is on the screen movie's sound track.
  const AudioClockPlacement::Placement placement = placement_.place(captureSample - *zeroSample_, count);
  writeSilence(placement.silenceSamples);
  const std::int64_t kept = count - placement.skippedSamples;
  if (kept <= 0) return;
  if (samples == nullptr) {
    writeSilence(kept);
    return;
  }
  for (std::int64_t done = 0; done < kept;) {
    const int chunk = static_cast<int>(std::min<std::int64_t>(kept - done, kSampleRate));
    bufferSamples(samples + placement.skippedSamples + done, chunk);
    done += chunk;
  }
}

std::int64_t PulseAudioMicrophoneRecording::trackSampleAt(std::chrono::steady_clock::time_point at) const {
  return captureSampleOf(at) - zeroSample_.value_or(readySample_);
}

void PulseAudioMicrophoneRecording::writeSilence(std::int64_t count) {
  while (count > 0) {
    const int chunk = static_cast<int>(std::min<std::int64_t>(count, static_cast<std::int64_t>(silence_.size())));
    bufferSamples(silence_.data(), chunk);
    count -= chunk;
  }
}

void PulseAudioMicrophoneRecording::bufferSamples(const float* samples, int count) {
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
