#include "engine/capture/audio/PulseAudioSystemAudioStream.h"

#include <pulse/pulseaudio.h>

#include <algorithm>
#include <cstring>
#include <utility>

#include "engine/capture/audio/AudioClockPlacement.h"
#include "engine/capture/audio/PulseAudioRecordStream.h"
#include "engine/desktop/PulseAudioConnection.h"
#include "engine/support/errors/CancellationError.h"
#include "engine/support/threads/ThreadName.h"

namespace zividadaz {
namespace {

using desktop::PulseAudioError;

using pulse_capture::kConnectTimeout;
using pulse_capture::kStartTimeout;
// A tenth of a second: five of the 20 ms blocks the stream asks the server for.
constexpr int kBlockSamples = PulseAudioSystemAudioStream::kSampleRate / 10;
// PulseAudio names the default sink's monitor so, whatever the sink is called.
constexpr const char* kDefaultMonitor = "@DEFAULT_MONITOR@";
// The mix hands a stretch on once this long has passed since it was played: the sink inputs'
// blocks of 20 ms come in a block or two after they were played, and a tap begins where it was
// made. Kept short: what the mix still holds is lost when the process dies.
constexpr int kMixDelaySamples = PulseAudioSystemAudioStream::kSampleRate / 10;
// On a busy machine a tap's blocks can come later than that (seen: up to a few tenths of a second
// on two cores under load): the mix waits for a tap that is behind, so its sound is not left out,
// but for no more than this. A tap further behind has stopped (its application paused) and holds
// nothing back. Well within the mix's capacity.
constexpr int kMixLateBoundSamples = PulseAudioSystemAudioStream::kSampleRate;
constexpr int kMixCapacitySamples = PulseAudioSystemAudioStream::kSampleRate * 2;
// How often the mix is handed on, also when no sink input plays.
constexpr int kMixBeatMicroseconds = 20'000;
// At a stop the sound played up to it is still on its way from the server: it is collected for
// at most this long (a paused application's input never catches up), looking this often.
constexpr std::chrono::milliseconds kStopCollectWait{200};
constexpr int kStopCollectPollMicroseconds = 10'000;
// The failure's text when the server will not say which applications begin to play later.
constexpr const char* kSubscriptionStep = "following the applications that play";
// Stamp jitter below this keeps an input's sound gap-free.
constexpr std::int64_t kTapToleranceSamples = PulseAudioSystemAudioStream::kSampleRate / 100;

std::int64_t captureClockSamples() {
  const auto microseconds =
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch());
  return microseconds.count() * PulseAudioSystemAudioStream::kSampleRate / 1'000'000;
}

}  // namespace

// One sink input recorded by itself while the stream mixes.
struct PulseAudioSystemAudioStream::InputTap {
  // What the server hands over first was played before the tap began: it is left out. The
  // server may also hand a stretch over again (after rewinding the input): placed on the input's
  // own track, it is cut rather than added twice.
  explicit InputTap(PulseAudioSystemAudioStream* owner)
      : owner(owner), placement(captureClockSamples(), kTapToleranceSamples) {}

  PulseAudioSystemAudioStream* owner;
  pulse_capture::RecordBlockStamps stamps{kSampleRate};
  AudioClockPlacement placement;
  desktop::PulseStreamPtr stream;

  static void onRead(pa_stream* stream, std::size_t, void* user) {
    auto* tap = static_cast<InputTap*>(user);
    try {
      tap->owner->readTap(*tap, stream);
    } catch (...) {
      tap->owner->fail(std::current_exception());
    }
  }
  static void onTiming(pa_stream* stream, void* user) { onRead(stream, 0, user); }
};

PulseAudioSystemAudioStream::PulseAudioSystemAudioStream(std::optional<std::string> server,
                                                         CaptureApplicationExclusionRule silenced,
                                                         std::function<void(media::FramePtr)> deliver,
                                                         std::function<void(std::exception_ptr)> failed)
    : server_(std::move(server)),
      silenced_(std::move(silenced)),
      deliver_(std::move(deliver)),
      failed_(std::move(failed)),
      started_(std::make_shared<OneShotResult<std::monostate>>()),
      blocks_(kSampleRate, kChannels, kBlockSamples),
      mix_(kChannels, kMixCapacitySamples) {}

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
  nameCurrentThread("system-audio");
  try {
    runStream(stop);
  } catch (...) {
    // Before the start this fails the start; afterwards the stream died on its own.
    if (!started_->fail(std::current_exception()) && !stop.stop_requested()) failed_(std::current_exception());
  }
}

void PulseAudioSystemAudioStream::runStream(std::stop_token stop) {
  desktop::PulseAudioConnection pulse(server_, "Zividadaz system audio", kConnectTimeout);
  // The streams go before the connection they were made on, on every way out.
  struct StreamsFirst {
    PulseAudioSystemAudioStream& self;
    ~StreamsFirst() {
      self.taps_.clear();
      self.monitor_.reset();
    }
  } streamsFirst{*this};
  runLoop(pulse, std::move(stop));
}

void PulseAudioSystemAudioStream::runLoop(desktop::PulseAudioConnection& pulse, std::stop_token stop) {
  pulse_ = &pulse;
  context_ = pulse.context();
  // Which sink inputs play into the sink, before the first sound is read and whenever they change.
  pa_context_set_subscribe_callback(context_, &onSubscription, this);
  if (!desktop::PulseOperationPtr(
          pa_context_subscribe(context_, PA_SUBSCRIPTION_MASK_SINK_INPUT, &onSubscribed, this))) {
    throw PulseAudioError(kSubscriptionStep, pa_context_errno(context_));
  }
  query(pa_context_get_server_info(context_, &onServerInfo, this));
  stamps_ = pulse_capture::RecordBlockStamps(kSampleRate);
  monitor_ = pulse_capture::connectRecordStream(pulse, {.name = "System audio",
                                                        .source = kDefaultMonitor,
                                                        .sampleRate = kSampleRate,
                                                        .channels = kChannels,
                                                        .flags = pulse_capture::kTimedRecordFlags,
                                                        .onState = &onStreamState,
                                                        .onRead = &onStreamRead,
                                                        .onTiming = &onStreamTiming,
                                                        .user = this});
  pa_mainloop* loop = pulse.mainloop();
  const std::stop_callback wake(stop, [loop] { pa_mainloop_wakeup(loop); });
  std::optional<std::chrono::steady_clock::time_point> tailEnds;
  while (!streamEnded_) {
    // While mixing, the loop wakes on a beat to hand the mix on even when nothing plays.
    int timeout = mixing_ ? kMixBeatMicroseconds : -1;
    if (stop.stop_requested()) {
      // A start given up on has nothing to collect.
      if (!running_) break;
      const auto now = std::chrono::steady_clock::now();
      if (!tailEnds) {
        stopAt_ = captureClockSamples();
        tailEnds = now + kStopCollectWait;
      }
      if (caughtUp() || now >= *tailEnds) break;
      timeout = kStopCollectPollMicroseconds;
    }
    if (pa_mainloop_prepare(loop, timeout) < 0 || pa_mainloop_poll(loop) < 0 || pa_mainloop_dispatch(loop) < 0) {
      throw PulseAudioError("pa_mainloop_iterate", PA_ERR_INTERNAL);
    }
    if (mixing_) deliverMix(std::min(mixHandOnPoint(captureClockSamples()), stopAt_));
  }
  // What the mix holds goes on at the stop, and also before a failure is reported: it was played
  // before anything went wrong. Should handing it on fail too, the first failure is the one told.
  if (mixing_) {
    try {
      deliverMix(std::min(captureClockSamples(), stopAt_));
    } catch (...) {
      if (!readError_) throw;
    }
  }
  if (readError_) std::rethrow_exception(readError_);
  if (streamEnded_ && !stop.stop_requested()) {
    throw PulseAudioError("system audio stream", pa_context_errno(context_));
  }
}

bool PulseAudioSystemAudioStream::caughtUp() const {
  // Sound held back for an answer still to come is not in yet.
  if (awaitedAnswers_ > 0) return false;
  if (!mixing_) return !monitor_ || monitorEnd_ >= stopAt_;
  return std::all_of(taps_.begin(), taps_.end(),
                     [this](const auto& entry) { return entry.second->placement.nextSample() >= stopAt_; });
}

void PulseAudioSystemAudioStream::onStreamState(pa_stream* stream, void* user) {
  auto* self = static_cast<PulseAudioSystemAudioStream*>(user);
  switch (pa_stream_get_state(stream)) {
    case PA_STREAM_READY:
      self->monitorReady_ = true;
      self->startIfReady();
      break;
    case PA_STREAM_FAILED:
    case PA_STREAM_TERMINATED: self->streamEnded_ = true; break;
    default: break;
  }
}

void PulseAudioSystemAudioStream::onStreamRead(pa_stream* stream, std::size_t, void* user) {
  auto* self = static_cast<PulseAudioSystemAudioStream*>(user);
  if (self->awaitedAnswers_ > 0) return;
  // Nothing may unwind through PulseAudio's loop: the error ends the loop and is thrown after it.
  try {
    self->readAvailable(stream, self->stopAt_);
  } catch (...) {
    self->fail(std::current_exception());
  }
}

void PulseAudioSystemAudioStream::onStreamTiming(pa_stream* stream, void* user) { onStreamRead(stream, 0, user); }

void PulseAudioSystemAudioStream::readAvailable(pa_stream* stream, std::int64_t before) {
  // Each block stamped by when its first sample was played.
  pulse_capture::readEachBlock(stream, kChannels, stamps_, [&](const float* data, int samples, std::int64_t pts) {
    monitorEnd_ = pts + samples;
    const int kept = static_cast<int>(std::clamp<std::int64_t>(before - pts, 0, samples));
    // In pooled blocks; a read longer than one block (the worker was held up) goes in several.
    for (int done = 0; done < kept;) {
      const int count = std::min(kept - done, blocks_.maxSamples());
      media::FramePtr block = blocks_.acquire(count);
      block->pts = pts + done;
      const std::size_t blockBytes = static_cast<std::size_t>(count) * kChannels * sizeof(float);
      if (data != nullptr) {
        std::memcpy(block->data[0], data + static_cast<std::ptrdiff_t>(done) * kChannels, blockBytes);
      } else {
        // A hole the server reports: silence keeps later sound at its time.
        std::memset(block->data[0], 0, blockBytes);
      }
      deliver_(std::move(block));
      done += count;
    }
  });
}

void PulseAudioSystemAudioStream::query(pa_operation* operation) {
  if (operation == nullptr) throw PulseAudioError("sink input query", pa_context_errno(context_));
  desktop::PulseOperationPtr owned(operation);
  if (awaitedAnswers_++ == 0) awaitedSince_ = captureClockSamples();
}

void PulseAudioSystemAudioStream::answered() {
  if (--awaitedAnswers_ > 0 || mixing_ || !monitor_) return;
  // The monitor's sound held back meanwhile holds no silenced application: hand it on.
  readAvailable(monitor_.get(), stopAt_);
}

void PulseAudioSystemAudioStream::onSubscription(pa_context* context, pa_subscription_event_type_t type,
                                                 std::uint32_t index, void* user) {
  auto* self = static_cast<PulseAudioSystemAudioStream*>(user);
  if ((type & PA_SUBSCRIPTION_EVENT_TYPE_MASK) == PA_SUBSCRIPTION_EVENT_REMOVE) {
    self->inputs_.erase(index);
    self->taps_.erase(index);
    return;
  }
  // A new input, or one that moved or changed: what it is decides before more sound is read.
  try {
    self->query(pa_context_get_sink_input_info(context, index, &onSinkInputInfo, user));
  } catch (...) {
    self->fail(std::current_exception());
  }
}

void PulseAudioSystemAudioStream::onSubscribed(pa_context* context, int success, void* user) {
  auto* self = static_cast<PulseAudioSystemAudioStream*>(user);
  // Unreported, an application left out that begins to play during the take would be recorded:
  // the start fails instead. With nobody left out nothing depends on it.
  if (success == 0 && !(self->silenced_.bundleIdentifiers.empty() && self->silenced_.processIdentifiers.empty())) {
    self->fail(std::make_exception_ptr(PulseAudioError(kSubscriptionStep, pa_context_errno(context))));
    return;
  }
  self->subscriptionAnswered_ = true;
  self->startIfReady();
}

void PulseAudioSystemAudioStream::startIfReady() {
  if (!monitorReady_ || !subscriptionAnswered_ || readError_ || running_) return;
  running_ = true;
  started_->succeed(std::monostate());
}

void PulseAudioSystemAudioStream::onServerInfo(pa_context* context, const pa_server_info* info, void* user) {
  auto* self = static_cast<PulseAudioSystemAudioStream*>(user);
  try {
    if (info != nullptr && info->default_sink_name != nullptr) {
      self->query(pa_context_get_sink_info_by_name(context, info->default_sink_name, &onSinkInfo, user));
    }
    self->answered();
  } catch (...) {
    self->fail(std::current_exception());
  }
}

void PulseAudioSystemAudioStream::onSinkInfo(pa_context* context, const pa_sink_info* info, int eol, void* user) {
  auto* self = static_cast<PulseAudioSystemAudioStream*>(user);
  try {
    if (eol != 0) {
      self->answered();
      return;
    }
    self->sinkIndex_ = info->index;
    self->sinkMonitor_ = info->monitor_source_name != nullptr ? info->monitor_source_name : "";
    self->query(pa_context_get_sink_input_info_list(context, &onSinkInputInfo, user));
  } catch (...) {
    self->fail(std::current_exception());
  }
}

void PulseAudioSystemAudioStream::onSinkInputInfo(pa_context*, const pa_sink_input_info* info, int eol,
                                                  void* user) {
  auto* self = static_cast<PulseAudioSystemAudioStream*>(user);
  try {
    if (eol == 0) {
      self->learn(*info);
    } else {
      self->answered();
    }
  } catch (...) {
    self->fail(std::current_exception());
  }
}

void PulseAudioSystemAudioStream::fail(std::exception_ptr error) {
  readError_ = std::move(error);
  streamEnded_ = true;
}

void PulseAudioSystemAudioStream::learn(const pa_sink_input_info& info) {
  const KnownInput input{info.sink == sinkIndex_ && sinkIndex_ != PA_INVALID_INDEX,
                         pulse_capture::excludesSinkInput(silenced_, info.proplist)};
  inputs_[info.index] = input;
  if (input.onSink && input.silenced && !mixing_) startMixing(awaitedSince_);
  if (!mixing_) return;
  if (input.onSink && !input.silenced) {
    if (!taps_.contains(info.index)) tap(info.index);
  } else {
    taps_.erase(info.index);
  }
}

void PulseAudioSystemAudioStream::startMixing(std::int64_t from) {
  // Up to the moment the question was asked, the monitor holds no sound of the silenced input.
  // The monitor goes now: blocks waiting for the server's timing are read as they are.
  stamps_.stopWaiting();
  readAvailable(monitor_.get(), std::min(from, stopAt_));
  monitor_.reset();
  mixing_ = true;
  mix_.startAt(from);
  for (const auto& [index, input] : inputs_) {
    if (input.onSink && !input.silenced) tap(index);
  }
}

void PulseAudioSystemAudioStream::tap(std::uint32_t index) {
  auto tap = std::make_unique<InputTap>(this);
  tap->stream = pulse_capture::connectRecordStream(*pulse_, {.name = "System audio of one application",
                                                             .source = sinkMonitor_.c_str(),
                                                             .sampleRate = kSampleRate,
                                                             .channels = kChannels,
                                                             .flags = pulse_capture::kTimedRecordFlags,
                                                             .onRead = &InputTap::onRead,
                                                             .onTiming = &InputTap::onTiming,
                                                             .user = tap.get(),
                                                             .sinkInput = index});
  taps_[index] = std::move(tap);
}

void PulseAudioSystemAudioStream::readTap(InputTap& tap, pa_stream* stream) {
  pulse_capture::readEachBlock(stream, kChannels, tap.stamps, [&](const float* data, int samples, std::int64_t stamp) {
    const std::int64_t at = tap.placement.nextSample();
    const AudioClockPlacement::Placement placed = tap.placement.place(stamp, samples);
    const auto skipped = static_cast<int>(placed.skippedSamples);
    // A hole adds nothing: the mix is silent there already.
    if (data != nullptr && skipped < samples) {
      mix_.add(at + placed.silenceSamples, data + static_cast<std::ptrdiff_t>(skipped) * kChannels, samples - skipped);
    }
  });
}

std::int64_t PulseAudioSystemAudioStream::mixHandOnPoint(std::int64_t now) const {
  std::int64_t upTo = now - kMixDelaySamples;
  const std::int64_t stalled = now - kMixLateBoundSamples;
  for (const auto& entry : taps_) {
    const std::int64_t next = entry.second->placement.nextSample();
    if (next >= stalled) upTo = std::min(upTo, next);
  }
  return upTo;
}

void PulseAudioSystemAudioStream::deliverMix(std::int64_t upTo) {
  while (upTo > mix_.readPosition()) {
    const auto count = static_cast<int>(std::min<std::int64_t>(upTo - mix_.readPosition(), blocks_.maxSamples()));
    media::FramePtr block = blocks_.acquire(count);
    block->pts = mix_.readPosition();
    mix_.take(reinterpret_cast<float*>(block->data[0]), count, upTo);
    deliver_(std::move(block));
  }
}

}  // namespace zividadaz
